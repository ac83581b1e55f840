#pragma once

namespace test {

/// Puts the fonts and logos of the flash image into the firmware volume, unless they are there.
void AddFirmwareFiles();

}  // namespace test
