// BIOS update images, and the flash driver that each of them carries.
#pragma once

#include <cstddef>

#include "uefi/variable.h"

namespace platform {

/// The `CapsuleGuid` of an update file. A file without such a header is a bare firmware image.
inline constexpr EFI_GUID UpdateCapsuleGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

/// The firmware file whose PE32 section is the image's flash driver.
inline constexpr EFI_GUID UpdateFlashDriverFileGuid = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

/// A capsule that the firmware hands over may lie inside another one. This variable holds the outer
/// one's GUID, if it is not the default.
inline constexpr uefi::Variable kFwUpdCapGuid{u"FwUpdCapGuid",
                                              "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid};
inline constexpr EFI_GUID kDefaultCapsuleWrapperGuid = "CDA26AB2-65CE-58BC-B56F-33B71EDFD7FE"_guid;

#pragma pack(push, 1)
struct UpdateCapsuleHeader {
  EFI_CAPSULE_HEADER capsule;
  uint16_t image_offset;  ///< From the start of the file.
};

/// The texts are ASCII. They describe the running firmware until an image has been accepted, and
/// from then on that image.
struct FlashUpdateInfo {
  uint8_t reserved_0[25];
  const char* version_major;
  const char* version_minor;
  uint8_t reserved_41[8];
  const char* build_date;
  uint8_t reserved_57[4];
  uint32_t* options;       ///< Written by the caller before each call.
  uint32_t* work_counter;  ///< Set by `Validate`; `Flash` counts it down.
  const char* model;
  const char* failure_reason;  ///< After a failed `Flash`.
};
#pragma pack(pop)
static_assert(offsetof(UpdateCapsuleHeader, image_offset) == 28);
static_assert(offsetof(FlashUpdateInfo, version_major) == 25);
static_assert(offsetof(FlashUpdateInfo, build_date) == 49);
static_assert(offsetof(FlashUpdateInfo, options) == 61);
static_assert(offsetof(FlashUpdateInfo, failure_reason) == 85);

struct FlashUpdateProtocol {
  static constexpr EFI_GUID kGuid = "87D4C966-0B3D-486B-8D53-E5D1C9D82E40"_guid;
  /// What the setup browser passes. Their meaning is the flash driver's business.
  static constexpr uint32_t kOptions = 0x40101;
  static constexpr size_t kArgument = 16;

  /// Gets the whole file, with its capsule header and without a length. Returns 0 for success.
  using Operation = int32_t (*)(const void* file, void (*on_progress)(), size_t argument);

  uint64_t reserved;
  FlashUpdateInfo* info;
  Operation Flash;
  Operation Validate;
};
static_assert(offsetof(FlashUpdateProtocol, Validate) == 24);

}  // namespace platform
