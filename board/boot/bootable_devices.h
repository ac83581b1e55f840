#pragma once

#include <string>
#include <vector>

#include "uefi/device_path.h"

namespace board {

struct BootableDevice {
  std::u16string description;
  uefi::DevicePath path;
};

/// The default loader of each volume that has one, fixed disks first, and then the shell.
std::vector<BootableDevice> FindBootableDevices();

}  // namespace board
