/*
 * Finds pictures by id, GUID or path and decodes them on first use. A lookup goes to the table for
 * its kind of key, then to a resource provider, a firmware volume or a drive. Decoders report
 * failure as null, which the public methods replace with the placeholder without storing it under
 * the key, so a later request tries again.
 */
#include "gui/core/image_cache.h"

#include <algorithm>

#include "gui/core/picture/decode_image.h"
#include "gui/core/picture/port_file.h"
#include "platform/image_resource.h"
#include "uefi/firmware_volume.h"
#include "uefi/handle.h"

namespace gui {
namespace {

constexpr std::string_view kPlaceholderPath = "file://invalid.png";
constexpr size_t kMaxNameLength = 255;

/// Pictures that the provider serves by their index in a series.
struct Series {
  uint16_t first_id;
  uint16_t last_id;
  // The index passed to the provider is the id minus this value: 2400 gives 15 and 2415 gives 0.
  // Id 2384 lies one before index 0 and gives -1.
  uint16_t id_of_index_0;
};
constexpr Series kSeries[] = {{2384, 2414, 2385}, {2415, 2444, 2415}};
constexpr uint32_t kSeriesCode = 28;

Image DecodeFile(const uefi::Result<uefi::PoolBuffer>& file) {
  return file ? DecodeImage(*file) : nullptr;
}

Image DecodeImageFromPath(std::string_view path) { return DecodeFile(ReadPortFile(path)); }

Image DecodeImageFromVolume(const EFI_GUID& file) {
  return DecodeFile(uefi::FindFirmwareSection(file));
}

Image DecodeImageFromResource(const EFI_GUID& package, uint16_t id) {
  const auto* provider = uefi::Locate<platform::ImageResourceProtocol>();
  // Without a provider the caller ends up with the placeholder.
  if (!provider) return nullptr;
  const Series* series = std::find_if(std::begin(kSeries), std::end(kSeries), [id](const auto& s) {
    return id >= s.first_id && id <= s.last_id;
  });
  const uint8_t* file = nullptr;
  size_t size = 0;
  const EFI_STATUS status =
      series == std::end(kSeries)
          ? provider->GetPicture(&package, id, &file, &size)
          : provider->GetSeriesPicture(&package, id, kSeriesCode, id - series->id_of_index_0, &file,
                                       &size);
  // The pointer starts as null, so a success that delivers no file also counts as a failure.
  return status == EFI_SUCCESS && file ? DecodeImage({file, size}) : nullptr;
}

/// Looks `key` up, or stores what `decode` gives. A failure is not stored, so it is tried again.
template <typename Table, typename Decode>
Image FindOrDecode(Table& table, const typename Table::key_type& key, Decode decode) {
  if (const auto entry = table.find(key); entry != table.end()) return entry->second;
  Image image = decode();
  if (image) table.emplace(key, image);
  return image;
}

}  // namespace

CImageCache& CImageCache::Instance() {
  // Never destroyed, so references to the cache stay valid until the program ends.
  static auto& cache = *new CImageCache;
  return cache;
}

const Image& CImageCache::GetPlaceholder() {
  // An optional that holds null means that the search was made and found nothing, so it is not
  // repeated. GetImageByPath cannot be used here: when it fails, it calls this method.
  if (!placeholder_) placeholder_ = DecodeImageFromPath(kPlaceholderPath);
  return *placeholder_;
}

Image CImageCache::GetImage(const EFI_GUID& guid, uint16_t id) {
  const Image image =
      id != 0 ? FindOrDecode(by_id_, id, [&] { return DecodeImageFromResource(guid, id); })
              : FindOrDecode(by_guid_, guid, [&] { return DecodeImageFromVolume(guid); });
  return image ? image : GetPlaceholder();
}

Image CImageCache::GetImageByPath(std::string_view path) {
  // Such a path is turned down before the table or a drive is consulted.
  if (path.size() > kMaxNameLength) return GetPlaceholder();
  const Image image =
      FindOrDecode(by_path_, std::string(path), [&] { return DecodeImageFromPath(path); });
  return image ? image : GetPlaceholder();
}

Image CImageCache::SetImagePixels(std::span<const Pixel> pixels, int width, int height,
                                  const EFI_GUID& guid) {
  const Ref<Bitmap> bitmap = pixels.empty() ? nullptr : Bitmap::Create(width, height);
  if (!bitmap) return GetPlaceholder();
  const size_t count = bitmap->Pixels().size();
  // The copy is all or nothing: a 10 by 10 bitmap takes the first 100 of 120 pixels, but none of
  // 99. Writing everything through row 0 relies on the rows lying back to back.
  if (pixels.size() >= count) std::copy_n(pixels.begin(), count, bitmap->Row(0));
  // Replaces an earlier picture of this GUID. GetImage with id 0 finds it here before it would
  // turn to the firmware volume.
  return by_guid_[guid] = bitmap;
}

}  // namespace gui
