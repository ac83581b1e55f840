// Helpers for the 8-bit text that the update server sends.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "uefi/text.h"

namespace net {

inline std::string_view AsText(uefi::ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

/// Removes the text up to and including the first `separator`, or else all of it, and gives what
/// came before the separator.
inline std::string_view TakeUntil(std::string_view& text, char separator) {
  const std::string_view taken = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(taken.size() + 1, text.size()));
  return taken;
}

inline std::optional<uint64_t> ParseDecimal(std::string_view text) {
  // Checked before the text is copied: a server could send more digits than the heap holds.
  constexpr size_t kMaxDigits = 20;
  if (text.size() > kMaxDigits) return std::nullopt;
  return uefi::ParseUnsigned(uefi::Widen(text));
}

inline bool HasControlCharacter(std::string_view text) {
  return std::ranges::any_of(text, [](uint8_t byte) { return byte < ' ' || byte == '\x7F'; });
}

}  // namespace net
