#include "post/picture/blt_buffer.h"

#include <cstring>

#include "uefi/system_table.h"

namespace post {

EFI_STATUS CheckBltBuffer(Picture::Pixel* const* blt, size_t* blt_size, size_t needed) {
  if (!blt || !blt_size) return EFI_INVALID_PARAMETER;
  if (*blt && *blt_size < needed) {
    *blt_size = needed;
    return EFI_BUFFER_TOO_SMALL;
  }
  return EFI_SUCCESS;
}

EFI_STATUS PrepareBltBuffer(Picture::Pixel** blt, size_t* blt_size, size_t needed) {
  if (const EFI_STATUS status = CheckBltBuffer(blt, blt_size, needed); EFI_ERROR(status)) {
    return status;
  }
  if (*blt) return EFI_SUCCESS;
  void* buffer = nullptr;
  if (EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, needed, &buffer))) {
    return EFI_OUT_OF_RESOURCES;
  }
  std::memset(buffer, 0, needed);
  *blt = static_cast<Picture::Pixel*>(buffer);
  *blt_size = needed;
  return EFI_SUCCESS;
}

}  // namespace post
