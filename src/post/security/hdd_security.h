#pragma once

// Drives with a password: the table of them, and the services behind setup's page.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/records.h"
#include "platform/hdd_security.h"

namespace post {

/// Brings the table up to date with the drives present, and returns it.
std::span<platform::HddDeviceRecord> RefreshHddDeviceTable();

/// Null when there is no such drive.
platform::HddDeviceRecord* GetHddDeviceRecord(size_t index);

/// `EFI_ACCESS_DENIED` when the drive refuses the password.
EFI_STATUS UnlockHddWithPassword(std::u16string_view password, platform::HddDeviceRecord& drive,
                                 platform::HddPasswordType type);

/// Sets a password of an unlocked drive; an empty one clears it.
bool SetHddPassword(size_t index, std::u16string_view password, platform::HddPasswordType type);

/// Hands the drives over to the boot. Once that has succeeded, no drive is prompted for any more.
void UnlockHddSecurityOnce();
bool AreDrivesHandedOver();

/// Makes that drive the current one and puts its state into `page`.
void GetHddSecurityStatus(platform::IDESecDev& page, size_t index);

/// The same for `IDESecDev` in NVRAM. Returns the string of the drive's name, in the driver's own
/// package, or 0 when there is no such drive.
uint16_t RefreshIdeSecDev(size_t index);

/// The same for the cached `IDESecDev` and the current drive.
void RefreshHddSecurityPage();

enum class VerifyEntry : bool { No, Yes };

/// Succeeds when the current drive has the password that `control` edits and, if asked, when
/// `password` unlocks it. `EFI_UNSUPPORTED` otherwise.
EFI_STATUS CheckHddPasswordEntry(const engine::ControlInfo& control, std::u16string_view password,
                                 VerifyEntry verify);

/// `SetHddPassword` for the current drive. `EFI_UNSUPPORTED` when `control` is no drive password,
/// `EFI_DEVICE_ERROR` when the drive refuses.
EFI_STATUS SetHddPasswordFromControl(const engine::ControlInfo& control,
                                     std::u16string_view password);

}  // namespace post
