#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/base.h"

namespace platform {

/// Hands out the pictures of a package as PNG, BMP or JPEG files, which stay the provider's.
struct ImageResourceProtocol {
  static constexpr EFI_GUID kGuid = {
      0xDE97C321, 0x8C29, 0x4AA7, {0x85, 0x43, 0x18, 0xF4, 0xC3, 0x94, 0x9A, 0x18}};

  void* reserved_0[16];
  /// Called when the graphical setup starts.
  EFI_STATUS (*OpenPackage)(const EFI_GUID* package);
  EFI_STATUS(*GetPicture)
  (const EFI_GUID* package, uint16_t id, const uint8_t** file, size_t* size);
  /// Called when the graphical setup ends.
  EFI_STATUS (*ClosePackage)(const EFI_GUID* package);
  /// For the pictures that belong to a series.
  EFI_STATUS(*GetSeriesPicture)
  (const EFI_GUID* package, uint16_t id, uint32_t series, int32_t index, const uint8_t** file,
   size_t* size);
};
static_assert(offsetof(ImageResourceProtocol, OpenPackage) == 128);
static_assert(offsetof(ImageResourceProtocol, GetSeriesPicture) == 152);

}  // namespace platform
