#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/variable.h"

// What the boot manager shares with the board's other drivers.
namespace platform {

/// Each a u16: the number of boot options, of driver options and of boot-menu entries.
inline constexpr uefi::Variable kBootManager{
    u"BootManager", "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid, uefi::kVolatileBoot};
inline constexpr uefi::Variable kDriverManager{
    u"DriverManager", "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid, uefi::kVolatileBoot};
inline constexpr uefi::Variable kBootNowCount{
    u"BootNowCount", "052E6EB0-F240-42C5-8309-45874545C6B4"_guid, uefi::kVolatileBoot};

/// The order of the legacy devices, in groups of {u32 BBS type; u16 2 + 2n; u16 entries[n]}. An
/// entry is a BBS index, with a high byte of 0xFF when the device is disabled.
inline constexpr uefi::Variable kLegacyDevOrder{
    u"LegacyDevOrder", "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid, uefi::kStoredRuntime};
/// Each a u16: the number of groups, and the one being edited.
inline constexpr uefi::Variable kLegacyDev{u"LegacyDev", kLegacyDevOrder.vendor,
                                           uefi::kVolatileBoot};
inline constexpr uefi::Variable kLegacyGroup{u"LegacyGroup", kLegacyDevOrder.vendor,
                                             uefi::kVolatileBoot};
/// The device paths of the disabled legacy devices, one after another.
inline constexpr uefi::Variable kDisabledDevs{u"DisabledDevs", kBootManager.vendor,
                                              uefi::kStoredBoot};

inline constexpr EFI_GUID BeforeImageStartSignal = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;
inline constexpr EFI_GUID AfterImageReturnSignal = "8C12A959-70BC-4362-B437-B80514A1916E"_guid;
/// Setup is about to write its values.
inline constexpr EFI_GUID BootOrderSyncSignal = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;
/// `BootOrder` or `LegacyDevOrder` is about to change.
inline constexpr EFI_GUID LegacyOrderChangedSignal = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;
inline constexpr EFI_GUID ChangesSavedSignal = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;

/// Present, without an interface, while an entry chosen from a boot menu runs.
inline constexpr EFI_GUID BootLaunchMarkerProtocol = "C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E"_guid;

/// Boots in place of the image during a fast boot.
struct BootFlowStartProtocol {
  static constexpr EFI_GUID kGuid = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;

  EFI_STATUS (*Start)();
};

struct OsBootDirectory {
  uint8_t valid;  ///< 1 when `name` is filled in.
  uint8_t reserved;
  char16_t name[100];
};

/// Names the directory of an operating system's boot manager that starts before any boot option.
struct OsBootDirectoryProtocol {
  static constexpr EFI_GUID kGuid = "473A2909-ED0E-4A61-8792-DC3383C8C01A"_guid;

  EFI_STATUS (*OnSetupEntry)();
  bool (*IsDirectStartEnabled)();
  EFI_STATUS (*GetDirectory)(OsBootDirectory* directory);
};

/// Told of every UEFI boot.
struct BootTransitionProtocol {
  static constexpr EFI_GUID kGuid = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;

  EFI_STATUS (*BeforeBoot)();
  EFI_STATUS (*AfterBoot)();
};

/// The firmware file of the built-in shell.
inline constexpr EFI_GUID kShellFile = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

}  // namespace platform
