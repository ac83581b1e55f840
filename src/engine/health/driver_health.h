// What the driver-health pages show and do. Drivers are numbered in the order of their handles;
// entries are the controllers and children of the driver that was chosen last.
#pragma once

#include <optional>
#include <string>

#include "engine/records.h"

namespace engine {

/// The driver's name and health; nothing when there is no such driver.
std::optional<std::u16string> GetDriverHealthDriverLine(size_t driver);

/// Chooses a driver, lists its entries and stores their number in `DrvHealthCtrlCnt`.
EFI_STATUS RefreshDriverHealthList(size_t driver);

/// The entry's name and its health, asked anew; nothing when the driver does not answer.
std::optional<std::u16string> GetDriverHealthControllerLine(size_t entry);

/// Does what the entry's health calls for: shows messages, repairs, reconnects or reboots. If the
/// driver wants to be configured, `control` becomes a link to its form.
void ProcessDriverHealthEntry(ControlInfo& control, size_t entry);

}  // namespace engine
