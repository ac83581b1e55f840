#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/types.h"

// What the boot manager shares with the board's other drivers.
namespace platform {

/// Each a u16: the number of boot options, of driver options and of boot-menu entries.
inline constexpr char16_t kBootManagerName[] = u"BootManager";
inline constexpr EFI_GUID kBootManagerGuid = {
    0xB4909CF3, 0x7B93, 0x4751, {0x9B, 0xD8, 0x5B, 0xA8, 0x22, 0x0B, 0x9B, 0xB2}};
inline constexpr char16_t kDriverManagerName[] = u"DriverManager";
inline constexpr EFI_GUID kDriverManagerGuid = {
    0xC0B4FB05, 0x15E5, 0x4588, {0x9F, 0xE9, 0xB3, 0xD3, 0x9C, 0x06, 0x77, 0x15}};
inline constexpr char16_t kBootNowCountName[] = u"BootNowCount";
inline constexpr EFI_GUID kBootNowCountGuid = {
    0x052E6EB0, 0xF240, 0x42C5, {0x83, 0x09, 0x45, 0x87, 0x45, 0x45, 0xC6, 0xB4}};

/// The order of the legacy devices, in groups of {u32 BBS type; u16 2 + 2n; u16 entries[n]}. An
/// entry is a BBS index, with a high byte of 0xFF when the device is disabled.
inline constexpr char16_t kLegacyDevOrderName[] = u"LegacyDevOrder";
inline constexpr EFI_GUID kLegacyDevOrderGuid = {
    0xA56074DB, 0x65FE, 0x45F7, {0xBD, 0x21, 0x2D, 0x2B, 0xDD, 0x8E, 0x96, 0x52}};
/// Each a u16 under the same GUID: the number of groups, and the one being edited.
inline constexpr char16_t kLegacyDevName[] = u"LegacyDev";
inline constexpr char16_t kLegacyGroupName[] = u"LegacyGroup";
/// The device paths of the disabled legacy devices, under `kBootManagerGuid`.
inline constexpr char16_t kDisabledDevsName[] = u"DisabledDevs";

inline constexpr EFI_GUID BeforeImageStartSignal = {
    0x3677770F, 0xEFB2, 0x43B2, {0xB8, 0xAE, 0xB3, 0x02, 0xE9, 0x60, 0x48, 0x82}};
inline constexpr EFI_GUID AfterImageReturnSignal = {
    0x8C12A959, 0x70BC, 0x4362, {0xB4, 0x37, 0xB8, 0x05, 0x14, 0xA1, 0x91, 0x6E}};
/// Setup is about to write its values.
inline constexpr EFI_GUID BootOrderSyncSignal = {
    0xF7AE935C, 0xE0CF, 0x42C6, {0xA6, 0x34, 0xE9, 0x2D, 0x73, 0xAE, 0xB1, 0x07}};
/// `BootOrder` or `LegacyDevOrder` is about to change.
inline constexpr EFI_GUID LegacyOrderChangedSignal = {
    0x1B6BC809, 0xC986, 0x4937, {0x93, 0x4F, 0x1E, 0xA5, 0x86, 0x22, 0xFE, 0x50}};
inline constexpr EFI_GUID ChangesSavedSignal = {
    0xD84BEFF0, 0x159A, 0x4B60, {0x9A, 0xB9, 0xAC, 0x5C, 0x47, 0x4B, 0xD3, 0xB1}};

/// Present, without an interface, while an entry chosen from a boot menu runs.
inline constexpr EFI_GUID BootLaunchMarkerProtocol = {
    0xC8AC3A9A, 0x3AEA, 0x4526, {0xA2, 0xA3, 0xB5, 0x7E, 0x7F, 0x68, 0xC3, 0x7E}};

/// Boots in place of the image during a fast boot.
struct BootFlowStartProtocol {
  static constexpr EFI_GUID kGuid = {
      0x30CB7768, 0xECDE, 0x445A, {0xBA, 0xAC, 0x66, 0x54, 0x45, 0x09, 0x55, 0x22}};

  EFI_STATUS (*Start)();
};

struct OsBootDirectory {
  uint8_t valid;  ///< 1 when `name` is filled in.
  uint8_t reserved;
  char16_t name[100];
};

/// Names the directory of an operating system's boot manager that starts before any boot option.
struct OsBootDirectoryProtocol {
  static constexpr EFI_GUID kGuid = {
      0x473A2909, 0xED0E, 0x4A61, {0x87, 0x92, 0xDC, 0x33, 0x83, 0xC8, 0xC0, 0x1A}};

  EFI_STATUS (*OnSetupEntry)();
  bool (*IsDirectStartEnabled)();
  EFI_STATUS (*GetDirectory)(OsBootDirectory* directory);
};

/// Told of every UEFI boot.
struct BootTransitionProtocol {
  static constexpr EFI_GUID kGuid = {
      0xA33319B5, 0x8EE1, 0x45E0, {0x8C, 0x9F, 0x80, 0x9F, 0x5B, 0x09, 0x02, 0xCC}};

  EFI_STATUS (*BeforeBoot)();
  EFI_STATUS (*AfterBoot)();
};

}  // namespace platform
