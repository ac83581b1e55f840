// Starting the flash driver that an update file carries, and what is asked of that driver.
#pragma once

#include <optional>
#include <string>

#include "uefi/base.h"
#include "uefi/bytes.h"

namespace update {

/// Finds the file's flash driver and starts it in place of the installed one, which stays if the
/// new one is refused. EFI_SECURITY_VIOLATION when the platform does not trust the driver.
EFI_STATUS CheckUpdateImage(uefi::ByteView file);

/// Asks the flash driver whether it would flash the file. EFI_UNSUPPORTED if not.
EFI_STATUS ValidateUpdateImage(uefi::ByteView file);

struct BiosInfo {
  std::string model;
  std::string version;
  std::string date;
};

/// The image that was validated last, or else the running one. Nothing without a flash driver.
std::optional<BiosInfo> GetBiosInfo();

/// Locks the keyboard, for the rest of the boot, and forgets the keys that were typed ahead.
void LockConsoleInput(bool verify_devices);

struct FlashResult {
  EFI_STATUS status = EFI_SUCCESS;
  /// After a failure, what to tell the user.
  std::u16string message = {};
};

struct FlashObserver {
  void (*on_start)();
  void (*on_progress)(uint32_t done, uint32_t total);
};

/// Writes a validated file to the flash, with the keyboard locked.
FlashResult FlashUpdateImage(uefi::ByteView file, FlashObserver observer);

}  // namespace update
