#pragma once

#include "uefi/base.h"

namespace utilities {

/// The vendor of the favourites' and the change log's variables.
inline constexpr EFI_GUID kUtilitiesVendor = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

}  // namespace utilities
