#pragma once

// Telling the user which disk an operating system's boot option is on.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "uefi/device_path.h"

namespace post {

/// Ports count from 0. This one is the M.2 socket.
inline constexpr uint16_t kM2Port = 6;
inline constexpr uint16_t kUnknownPort = 255;

/// Looks a channel up in one of the tables of platform/storage_wiring.h.
uint16_t PortAt(std::span<const uint16_t> ports, uint64_t index);
bool StrapReadsLow(uint64_t strap);

uint16_t FindSataPortForDevice(EFI_HANDLE disk);

/// The name that its driver gives the disk; empty when there is none.
std::u16string GetDiskModelName(EFI_HANDLE disk);

/// The description with the port and the model of the disk that the short-form path names, or with
/// a note that it is missing. Nothing when the disk cannot be told.
std::optional<std::u16string> BuildDiskBootOptionName(const uefi::DevicePath& path,
                                                      std::u16string_view description);

/// Member of `HOOK_SETUP_ENTRY`: gives every short-form option such a name.
void DecorateDiskBootOptionNames();

}  // namespace post
