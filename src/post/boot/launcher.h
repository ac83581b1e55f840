#pragma once

// Starting what POST or the user chose. Each function returns only when the boot fails or the
// started program ends.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "uefi/device_path.h"

namespace post {

/// The loader that the UEFI standard names for removable media.
inline constexpr std::u16string_view kDefaultBootFile = u"\\EFI\\BOOT\\BOOTX64.EFI";

/// `remaining` is `BootOrder` from this option on, and decides the legacy devices' priorities.
EFI_STATUS LaunchBootOptionByNumber(uint16_t number, std::span<const uint16_t> remaining = {});

/// Starts a boot-menu entry, numbered in table order.
EFI_STATUS LaunchBootOption(size_t entry);

/// Starts the firmware file from the first firmware volume where that succeeds.
EFI_STATUS LaunchFvFile(const EFI_GUID& file);

/// Starts the file from the first file system where that succeeds.
EFI_STATUS LaunchFileOnAnyVolume(std::u16string_view path);

enum class ReportFailure : bool { No, Yes };

/// The frame around every launch: POST state, ready-to-boot, status codes, hooks and signals.
EFI_STATUS LaunchDevicePath(const uefi::DevicePath& path, uefi::ByteView load_options,
                            ReportFailure report);

/// Member of `HOOK_AFTER_LEGACY_BOOT`: tries the further devices of the current legacy option.
void LegacyBootFallback();

}  // namespace post
