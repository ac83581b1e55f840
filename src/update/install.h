// From an update image in memory to the reset into it, with the questions on the way.
#pragma once

#include <string_view>

#include "uefi/bytes.h"

namespace update {

/// Checks an image, asks whether to flash it, flashes it and resets the machine. It returns only
/// after a refusal or a failure, of which the user has then been told. The update page must be the
/// current page. `first_line`, if any, heads the question. An image that comes from the browsed
/// `folder` is shown there under its canonical name.
void InstallUpdate(uefi::ByteView image, std::u16string_view first_line = {},
                   std::u16string_view folder = {});

/// After a boot for a flash update: installs the capsule that the firmware holds, without asking.
void FlashPendingCapsule();

}  // namespace update
