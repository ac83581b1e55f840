#pragma once

#include <cstddef>

#include "platform/legacy_groups.h"
#include "post/boot/bbs_table.h"
#include "post/boot/boot_options.h"

namespace post {

/// Gives each legacy option of `BootOrder` its group and its devices, and stores the groups in that
/// order. An option without a group leaves `BootOrder`. A malformed `LegacyDevOrder` changes
/// nothing.
EFI_STATUS RebuildLegacyDevOrder();

/// An option that names its device matches only a group whose first device has that path, or none.
bool LegacyGroupMatchesOption(const BootOptionRecord& option, const platform::LegacyGroup& group,
                              const BbsTable& table);

/// Whether the user disabled this very device. Also true for one that has no path to tell it by.
bool IsDeviceInDisabledDevs(const BbsTable& table, size_t index);

}  // namespace post
