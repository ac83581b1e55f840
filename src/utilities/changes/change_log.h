// What has changed since setup was entered, and the record of the last save in NVRAM.
#pragma once

#include <string>
#include <vector>

#include "uefi/variable.h"
#include "utilities/vendor_guid.h"

namespace utilities {

/// Terminated UCS-2 lines: blocks of a time stamp and the changes found at that time.
inline constexpr uefi::Variable kBiosEventLog{u"BiosEventLog", kUtilitiesVendor};

using ChangeLines = std::vector<std::u16string>;

/// One line "Prompt [Old]->[New]" for each changed setting. If there are any, they also join the
/// log as a block.
ChangeLines ChangeLogBuilder();

/// Replaces the stored log by the blocks built since it was last stored, if there are any. When
/// the write fails, the blocks stay for the next save.
EFI_STATUS StoreChangeLog();

ChangeLines ReadStoredChangeLog();

}  // namespace utilities
