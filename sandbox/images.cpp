/*
 * Runs the firmware's image services on functions of this process instead of machine code.
 * `MakeImage` stores a function in a list and returns file bytes that hold a signature and the
 * function's index. `LoadImage` gets such bytes from a buffer or through a device path, checks
 * them and publishes a record of the image on a new handle. `StartImage` calls the stored function
 * and unloads the image again if it returns an error. The list and the records live in the one
 * `Images`.
 */
#include "sandbox/images.h"

#include <deque>
#include <map>

#include "sandbox/firmware_volume.h"
#include "sandbox/services.h"
#include "uefi/device_path.h"
#include "uefi/file.h"
#include "uefi/firmware_volume.h"
#include "uefi/handle.h"
#include "uefi/hii.h"
#include "uefi/protocol/loaded_image.h"
#include "uefi/text.h"

namespace sandbox {
namespace {

// The complete content of an image file. `program` is an index into `Images::programs`, so the
// bytes mean something only to the process that made them.
struct ImageFile {
  static constexpr uint64_t kSignature = 0x584F42444E535A4D;  // "MZSNDBOX"
  uint64_t signature;
  uint64_t program;
};

struct Program {
  ImageEntry entry;
  uefi::Bytes package_list;
};

// `protocol` is installed by its address and its `FilePath` points into `file_path`, so a record
// must not move while its handle carries the protocol.
struct LoadedImage {
  const Program* program;
  uefi::DevicePath file_path;
  EFI_LOADED_IMAGE_PROTOCOL protocol{};
};

// Programs are only ever appended, and a deque keeps its elements in place when it grows at the
// end. That keeps both the indices in files and the `program` pointers in records valid. The map's
// nodes stay in place as well.
struct Images {
  std::deque<Program> programs;
  std::map<EFI_HANDLE, LoadedImage> loaded;
};

// Turns the path behind the device into content. A firmware-file node settles the matter at once,
// with its GUID as the section's file. File-path nodes are joined, so `EFI` and `a.efi` give
// `\EFI\a.efi`. A node of another kind means that nothing is found.
uefi::Result<uefi::PoolBuffer> ReadImageFile(const uefi::DeviceOnPath& device) {
  std::u16string name;
  for (const uefi::DevicePathNode& node : device.remaining.Nodes()) {
    if (node.kind == uefi::NodeKind::FirmwareFile) {
      return uefi::ReadFirmwareSection(device.handle, uefi::ByteReader(node.data).Read<EFI_GUID>(),
                                       EFI_SECTION_PE32);
    }
    if (node.kind != uefi::NodeKind::FilePath) return uefi::Error{EFI_NOT_FOUND};
    name += u'\\' + uefi::WideTextIn(node.data);
  }
  const auto root = uefi::File::OpenRoot(device.handle);
  if (!root) return root.error();
  const auto file = root->Open(name);
  if (!file) return file.error();
  return file->ReadAll();
}

EFI_STATUS LoadImage(bool, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path,
                     const void* source, size_t source_size, EFI_HANDLE* handle) {
  RequireTpl(TPL_CALLBACK, "LoadImage");
  if (parent == nullptr || handle == nullptr) return EFI_INVALID_PARAMETER;
  // Looked up even when the caller passes the content, because the record also reports the device
  // and the rest of the path. Only a load without `source` fails for lack of a device.
  const auto device =
      uefi::LocateOnPath(EFI_DEVICE_PATH_PROTOCOL::kGuid, uefi::DevicePath::CopyOf(path));
  if (source == nullptr && !device) return EFI_NOT_FOUND;
  const auto content =
      source != nullptr
          ? uefi::PoolBuffer::CopyOf({static_cast<const uint8_t*>(source), source_size})
          : ReadImageFile(*device);
  if (!content) return EFI_NOT_FOUND;
  // The policy judges the raw bytes before they are parsed and before a handle exists, so a
  // refusal leaves nothing to undo.
  if (image_policy) RETURN_IF_ERROR(image_policy(content->bytes()));

  Images& images = The<Images>();
  const auto file = uefi::ReadAt<ImageFile>(content->bytes());
  if (!file || file->signature != ImageFile::kSignature || file->program >= images.programs.size())
    return EFI_UNSUPPORTED;

  // The record's address is not known before its handle is, hence the marker.
  *handle = nullptr;
  // A null handle makes the installation create a new one, which then serves as the key of the
  // record.
  uefi::InstallMarker(*handle, EFI_GUID{});
  LoadedImage& image = images.loaded[*handle];
  image.program = &images.programs[file->program];
  if (device) image.file_path = device->remaining;
  image.protocol.ParentHandle = parent;
  image.protocol.SystemTable = gST;
  image.protocol.DeviceHandle = device ? device->handle : nullptr;
  image.protocol.FilePath = image.file_path.get();
  uefi::Install(*handle, &image.protocol);
  if (const uefi::Bytes& list = image.program->package_list; !list.empty())
    uefi::Install(*handle, list.data(), EFI_HII_PACKAGE_LIST_PROTOCOL_GUID);
  // Comes last, because a handle without any protocol would cease to exist. By now the
  // loaded-image protocol holds it.
  return uefi::UninstallMarker(*handle, EFI_GUID{});
}

EFI_STATUS UnloadImage(EFI_HANDLE handle) {
  // Extracting takes the record out of the map but keeps it alive until the function returns, so
  // the protocol still exists while it is being uninstalled.
  const auto image = The<Images>().loaded.extract(handle);
  if (!image) return EFI_INVALID_PARAMETER;
  uefi::Uninstall(handle, image.mapped().program->package_list.data(),
                  EFI_HII_PACKAGE_LIST_PROTOCOL_GUID);
  return uefi::Uninstall(handle, &image.mapped().protocol);
}

EFI_STATUS StartImage(EFI_HANDLE handle, size_t* exit_data_size, char16_t** exit_data) {
  const auto image = The<Images>().loaded.find(handle);
  if (image == The<Images>().loaded.end()) return EFI_INVALID_PARAMETER;
  // The function may load further images meanwhile, since inserting into a map leaves this
  // iterator valid.
  const EFI_STATUS status = image->second.program->entry(handle, gST);
  if (exit_data_size != nullptr) *exit_data_size = 0;
  if (exit_data != nullptr) *exit_data = nullptr;
  if (EFI_ERROR(status)) UnloadImage(handle);
  return status;
}

}  // namespace

void AddImageServices(EFI_BOOT_SERVICES& services) {
  services.LoadImage = LoadImage;
  services.StartImage = StartImage;
  services.UnloadImage = UnloadImage;
}

uefi::Bytes MakeImage(ImageEntry entry, uefi::ByteView package_list) {
  auto& programs = The<Images>().programs;
  programs.push_back({std::move(entry), uefi::ToBytes(package_list)});
  // The index is taken after the push, so the first program gets 0.
  return uefi::ToBytes(uefi::BytesOf(ImageFile{ImageFile::kSignature, programs.size() - 1}));
}

EFI_STATUS StartDriver(const EFI_GUID& file, ImageEntry entry, uefi::ByteView package_list) {
  AddFirmwareSection(file, EFI_SECTION_PE32, MakeImage(std::move(entry), package_list));
  auto path = uefi::DevicePath::Of(FirmwareVolume());
  // This node carries the GUID that `ReadImageFile` reads back to find the section added above.
  path.Append(uefi::NodeKind::FirmwareFile, uefi::BytesOf(file));
  EFI_HANDLE image = nullptr;
  RETURN_IF_ERROR(LoadImage(false, FirmwareVolume(), path.get(), nullptr, 0, &image));
  return StartImage(image, nullptr, nullptr);
}

}  // namespace sandbox
