// From an update file to the reset into it, with the questions and messages on the way. The update
// page must be the current page. These functions return only after a refusal or a failure.
#pragma once

#include <functional>
#include <string>

#include "uefi/bytes.h"
#include "utilities/files/volumes.h"

namespace update {

/// Checks a file, asks whether to flash it, flashes it and resets the machine. `first_line`, if
/// any, heads the question, and `on_agreed` runs when the user has said yes.
void InstallUpdate(uefi::ByteView file, std::u16string_view first_line = {},
                   const std::function<void()>& on_agreed = nullptr);

/// The same for a file on a drive, which is read after a question of its own.
void InstallUpdateFile(const utilities::VolumeList& volumes, const std::u16string& path,
                       const std::function<void()>& on_agreed);

/// Installs the capsule that the firmware holds after a boot for a flash update, without asking.
void FlashPendingCapsule();

}  // namespace update
