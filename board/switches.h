// Switches that tests set to give the board behaviour which it does not have by default.
#pragma once

#include <string_view>

#include "uefi/variable.h"

namespace board {

/// The vendor of the board's own variables.
inline constexpr EFI_GUID kBoardGuid = "5C0B7D4E-2F61-4A83-9E1D-B7A40C6F3E52"_guid;

/// The names of the switches that are on, in ASCII, separated by spaces. Normally absent.
inline constexpr uefi::Variable kSwitches{u"Switches", kBoardGuid};

bool SwitchedOn(std::string_view name);

}  // namespace board
