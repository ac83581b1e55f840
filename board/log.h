// The board's log, on the second serial port. The first one belongs to the terminal.
#pragma once

#include <cstdint>
#include <string_view>

#include "uefi/format.h"

namespace board {

inline constexpr uint16_t kLogPort = 0x2F8;

/// Writes the pieces as one line. It allocates nothing, so it serves at any priority level.
void LogLine(std::initializer_list<std::string_view> pieces);

/// Writes one line, with the directives of uefi::Format.
template <typename... Arguments>
void Log(std::string_view format, const Arguments&... arguments) {
  LogLine({uefi::Format(format, arguments...)});
}

}  // namespace board
