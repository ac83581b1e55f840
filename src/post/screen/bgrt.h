#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/boot_logo.h"
#include "post/screen/graphics.h"

// The ACPI Boot Graphics Resource Table, through which an operating system keeps showing the logo.
namespace post {

struct BgrtTable;

/// The published table and its key, where the override driver can keep their addresses.
inline constinit BgrtTable* PublishedBgrt = nullptr;
inline constinit size_t BgrtTableKey = 0;

/// The table that the driver installs.
extern platform::BootLogoStatusProtocol BootLogoStatus;

/// Publishes what the screen shows in `logo`.
void PublishBgrt(PixelRect logo);

/// Tells the operating system that something has been drawn over the logo.
EFI_STATUS ClearBootLogoDisplayed();

void RemoveBgrt();

}  // namespace post
