#include "board/pictures/image_resource.h"

#include "generated/picture_package.h"
#include "platform/image_resource.h"
#include "uefi/handle.h"

namespace board {
namespace {

/// The board has this one package. It is linked in, so opening and closing it take no work.
constexpr EFI_GUID kPackage = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

EFI_STATUS FindPackage(const EFI_GUID* package) {
  if (!package) return EFI_INVALID_PARAMETER;
  return *package == kPackage ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS GetPicture(const EFI_GUID* package, uint16_t id, const uint8_t** file, size_t* size) {
  if (!file || !size) return EFI_INVALID_PARAMETER;
  if (const EFI_STATUS status = FindPackage(package); status != EFI_SUCCESS) return status;
  for (const resources::PackagedPicture& picture : resources::PackagedPictures()) {
    if (picture.id != id) continue;
    *file = picture.data.data();
    *size = picture.data.size();
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

/// Every member of a series has an id of its own, which is enough to find it.
EFI_STATUS GetSeriesPicture(const EFI_GUID* package, uint16_t id, uint32_t /*series*/,
                            int32_t /*index*/, const uint8_t** file, size_t* size) {
  return GetPicture(package, id, file, size);
}

platform::ImageResourceProtocol image_resource = {
    .OpenPackage = FindPackage,
    .GetPicture = GetPicture,
    .ClosePackage = FindPackage,
    .GetSeriesPicture = GetSeriesPicture,
};

}  // namespace

EFI_STATUS ImageResourceEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* /*system_table*/) {
  return uefi::Install(image, &image_resource);
}

}  // namespace board
