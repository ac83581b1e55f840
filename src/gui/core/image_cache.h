#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gui/core/bitmap.h"
#include "uefi/base.h"

namespace gui {

/// The package that holds the pictures of setup.
inline constexpr EFI_GUID GuiImagePackageGuid = {
    0xCC5840D2, 0xD8EA, 0x459E, {0xBA, 0xF4, 0x34, 0x9A, 0xC7, 0x10, 0xEB, 0xBE}};

/// Decodes each picture once. Whatever cannot be loaded yields the placeholder, which is
/// "file://invalid.png" if a drive has it and null otherwise. The drives are searched for it when
/// it is first needed.
class CImageCache {
 public:
  static CImageCache& Instance();

  /// Picture `id` of the package `guid`. Pictures are remembered by id alone. With id 0, `guid`
  /// names a firmware file or a picture stored by `SetImagePixels`.
  Image GetImage(const EFI_GUID& guid, uint16_t id);
  Image GetImageByPath(std::string_view path);
  /// Stores raw pixels as the picture of `guid`. Too few pixels give a transparent picture.
  Image SetImagePixels(std::span<const Pixel> pixels, int width, int height, const EFI_GUID& guid);

 private:
  struct GuidHash {
    size_t operator()(const EFI_GUID& guid) const { return guid.Data1; }
  };

  CImageCache() = default;

  const Image& GetPlaceholder();

  std::optional<Image> placeholder_;
  std::unordered_map<std::string, Image> by_path_;
  std::unordered_map<uint16_t, Image> by_id_;
  std::unordered_map<EFI_GUID, Image, GuidHash> by_guid_;
};

}  // namespace gui
