#pragma once

// Optional services of the board's other drivers, which the platform hook members call.

#include <cstddef>
#include <cstdint>

#include "platform/setup_variable.h"
#include "uefi/variable.h"

namespace platform {

/// An ATA command; the fields that are not named stay zero.
struct [[gnu::packed]] AtaCommandBlock {
  uint8_t reserved_0[12];
  uint8_t features;
  uint8_t reserved_13;
  uint16_t sector_count;
  uint8_t reserved_16[7];
  uint8_t command;
  uint8_t reserved_24[25];
};
static_assert(sizeof(AtaCommandBlock) == 49 && offsetof(AtaCommandBlock, command) == 23);

struct AhciDevice {
  static constexpr uint16_t kNoPort = 0xFFFF;
  static constexpr uint8_t kAtaDevice = 0x40;

  AhciDevice* next;
  uint16_t port;
  uint8_t device_type;
  uint16_t sata_features;
};

struct AhciBusProtocol {
  static constexpr EFI_GUID kGuid = "B2FA4764-3B6E-43D3-91DF-87D15A3E5668"_guid;

  AhciDevice* first_device;
  EFI_STATUS (*ExecuteAtaCommand)(AhciDevice* device, const AtaCommandBlock* command);
};

/// Lets another driver look for its own hot keys whenever POST looks for its.
struct PostKeyPollExtensionProtocol {
  static constexpr EFI_GUID kGuid = "C7D5F90C-142D-4378-9CEA-50999C883913"_guid;

  void* reserved;
  EFI_STATUS (*Poll)(PostKeyPollExtensionProtocol* self, size_t reserved);
};

struct LegacyRegionCopy {
  uint64_t address;
  uint64_t size;  ///< Stays 0 when the driver does not record it.
};

/// Copies a table below 1 MB, where an old operating system searches for it.
struct LegacyRegionCopyProtocol {
  static constexpr EFI_GUID kGuid = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;

  void* reserved;
  EFI_STATUS (*Copy)(const void* data, size_t alignment, size_t size, LegacyRegionCopy* copy);
};

/// While it exists, no tables are copied.
inline constexpr uefi::Variable kExitFlag{u"Exitflag", LegacyRegionCopyProtocol::kGuid};

/// Asks for a reset as soon as the logo is up.
struct ResetRequestProtocol {
  static constexpr EFI_GUID kGuid = "6CECD5BB-28B5-479A-9532-699B9A0912DE"_guid;

  uint8_t requested;
  uint8_t reset_type;  ///< An `EFI_RESET_TYPE`.
};

/// The event group that is signalled once POST can read keys.
inline constexpr EFI_GUID ConInReadyGroup = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;

/// A u32 that counts the saves of setup.
inline constexpr uefi::Variable kSetUpdateCount{u"SetUpdateCountVar",
                                                "81C76078-BFDE-4368-9790-570914C01A65"_guid};

inline constexpr uefi::Variable kVgaNotFoundFlag{u"VgaNotFoundFlag", kSetupGuid};
/// While it exists, the automatic CSM setting turns the CSM on even with secure boot.
inline constexpr uefi::Variable kForceCsmEnable{u"ForceCsmEnable", kSetupGuid};

}  // namespace platform
