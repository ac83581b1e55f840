#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "uefi/base.h"
#include "uefi/format.h"

namespace engine {

/// Tells other drivers that something happened: they watch for a protocol of this GUID, which is
/// installed and at once removed again.
EFI_STATUS SignalEventGuid(const EFI_GUID& guid);

/// Overwrites a secret with zeros before its memory is given back, and leaves it empty.
void ZeroAndFreeString(std::u16string& secret);

// UCS-2 formatting into a caller's buffer, with the directives of uefi/format.h. The output stops
// one character before the end of the buffer and is always terminated; a buffer of no characters
// gets nothing. The result is the number of characters written without the terminator, or -1 for
// a null buffer or format.

intptr_t WideVSNPrint(char16_t* buffer, size_t size, const char16_t* format,
                      uefi::FormatArguments arguments);

template <typename... Arguments>
intptr_t WideSNPrint(char16_t* buffer, size_t size, const char16_t* format,
                     const Arguments&... arguments) {
  return WideVSNPrint(buffer, size, format, {uefi::FormatArgument(arguments)...});
}

/// The buffer's own size is the limit.
template <typename... Arguments>
intptr_t WideSPrint(std::span<char16_t> buffer, const char16_t* format,
                    const Arguments&... arguments) {
  return WideVSNPrint(buffer.data(), buffer.size(), format, {uefi::FormatArgument(arguments)...});
}

}  // namespace engine
