#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "uefi/variable.h"

namespace platform {

/// The vendor GUID of `Setup` and of the board's other settings.
inline constexpr EFI_GUID kSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;

/// Values of `SetupVariable::csm_setting` and `csm_state`. Only the setting can be `Auto`.
enum class CsmMode : uint8_t { Auto = 0, Enabled = 1, Disabled = 2 };

/// Which kind of option ROM or boot driver a class of devices uses while the CSM is on.
enum class CsmDevicePolicy : uint8_t { Ignore = 2, LegacyOnly = 5, UefiOnly = 6 };

/// The board's `Setup` variable. The named fields are those that the setup browser reads or writes;
/// the reserved ranges are free for the board's own items.
struct SetupVariable {
  static constexpr char16_t kName[] = u"Setup";
  static constexpr EFI_GUID kGuid = kSetupGuid;
  static constexpr uefi::Variable kVariable{kName, kGuid};

  static constexpr uint8_t kFastBootWithoutConsole = 2;
  static constexpr uint8_t kPostErrorCmosFailure = 11;

  uint8_t reserved_0[4];
  uint8_t fast_boot;
  uint8_t fast_boot_mode;  ///< `kFastBootWithoutConsole` skips the CMOS notice's preparation.
  uint8_t reserved_6[3];

  // The TPM page. All but `tpm_support` and `tpm_discrete` mirror the TPM driver's state.
  uint8_t tpm_enable;
  uint8_t tpm_operation;
  uint8_t tpm_enabled_state;
  uint8_t tpm_active_state;
  uint8_t tpm_support;  ///< 1: the TPM is in use, so a BIOS update warns about disk encryption.
  uint8_t tpm_owned_state;
  uint8_t tpm_error;
  uint8_t tpm_hardware;
  uint8_t tpm_device_found;
  uint8_t tpm_absent;  ///< 1: a discrete TPM is selected but does not answer.
  uint8_t tpm_version;
  uint8_t tpm_interface;
  uint8_t reserved_21[4];
  uint8_t tpm_protocol_version;
  uint8_t reserved_26[2];
  uint8_t pcr_bank_supported[5];  ///< SHA-1, SHA-256, SHA-384, SHA-512, SM3; each 0 or its bit.
  uint8_t pcr_bank_active[5];     ///< The same banks; the last is 0 or 1.
  uint8_t reserved_38[2];
  uint8_t tpm_discrete;

  uint8_t reserved_41[209];
  uint8_t sata_raid_mode;  ///< 1 hides the dashboard's disk port lines.
  uint8_t reserved_251[112];
  uint8_t post_error;          ///< `kPostErrorCmosFailure` asks for the CMOS notice,
  uint8_t post_error_pending;  ///< when this is 1.
  uint8_t reserved_365[71];

  CsmMode csm_setting;  ///< What the user chose.
  CsmMode csm_state;    ///< What that choice and secure boot amount to.
  uint8_t reserved_438[4];
  uint8_t csm_boot_filter;  ///< 0: both UEFI and legacy devices boot.
  CsmDevicePolicy csm_network;
  CsmDevicePolicy csm_storage;
  CsmDevicePolicy csm_video;
  CsmDevicePolicy csm_other_pci;
  uint8_t reserved_447[3];

  uint8_t start_on_dashboard;
  uint8_t tuning_mode;  ///< 0 power saving, 1 normal, 2 optimal, 3 customised.
  uint8_t hold_favorites_repaint;
  uint8_t reserved_453;
};
static_assert(sizeof(SetupVariable) == 454);
static_assert(offsetof(SetupVariable, tpm_enable) == 9);
static_assert(offsetof(SetupVariable, tpm_support) == 13);
static_assert(offsetof(SetupVariable, tpm_absent) == 18);
static_assert(offsetof(SetupVariable, tpm_protocol_version) == 25);
static_assert(offsetof(SetupVariable, pcr_bank_supported) == 28);
static_assert(offsetof(SetupVariable, tpm_discrete) == 40);
static_assert(offsetof(SetupVariable, sata_raid_mode) == 250);
static_assert(offsetof(SetupVariable, post_error) == 363);
static_assert(offsetof(SetupVariable, csm_setting) == 436);
static_assert(offsetof(SetupVariable, csm_network) == 443);
static_assert(offsetof(SetupVariable, start_on_dashboard) == 450);

/// Switches with which a system integrator tailors the front end.
struct SIBoardItemControl {
  static constexpr char16_t kName[] = u"SIBoardItemControl";
  static constexpr EFI_GUID kGuid = "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid;
  static constexpr uefi::Variable kVariable{kName, kGuid};

  uint8_t reserved_0;
  uint8_t boot_menu_key;  ///< Non-zero: F8 opens the boot menu on the dashboard.
  uint8_t reserved_2[5];
  uint8_t show_setup_key_line;  ///< 0 hides the line under the logo that names the setup keys.
  uint8_t reserved_8;
  uint8_t hide_brand_image;  ///< Non-zero drops the maker's picture from the page headers.
  uint8_t reserved_10[11];
  uint8_t hdd_master_password;  ///< 1 offers a drive's master password in setup.
  uint8_t reserved_22[2];
  uint8_t internet_update;  ///< Non-zero offers the BIOS update over the internet.
  uint8_t reserved_25[4];
};
static_assert(sizeof(SIBoardItemControl) == 29);
static_assert(offsetof(SIBoardItemControl, show_setup_key_line) == 7);
static_assert(offsetof(SIBoardItemControl, hide_brand_image) == 9);
static_assert(offsetof(SIBoardItemControl, hdd_master_password) == 21);
static_assert(offsetof(SIBoardItemControl, internet_update) == 24);

/// The variables as they stand in NVRAM; nothing when one is missing or of another size.
std::optional<SetupVariable> ReadSetupVariable();
std::optional<SIBoardItemControl> ReadBoardItemControl();

}  // namespace platform
