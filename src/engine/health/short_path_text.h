#pragma once

#include <string>

#include "uefi/device_path.h"

namespace engine {

/// A path in few words, such as "PCI(1F|2)\ATA(Pri,Ma)\": the name of a driver that has no other.
std::u16string DevicePathToShortText(const uefi::DevicePath& path);

}  // namespace engine
