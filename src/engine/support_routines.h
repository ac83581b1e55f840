#pragma once

#include <string>

#include "uefi/base.h"

namespace engine {

/// Tells other drivers that something happened: they watch for a protocol of this GUID, which is
/// installed and at once removed again.
EFI_STATUS SignalEventGuid(const EFI_GUID& guid);

/// Overwrites a secret with zeros before its memory is given back, and leaves it empty.
void ZeroAndFreeString(std::u16string& secret);

}  // namespace engine
