#pragma once

#include <string_view>

namespace gui {

/// Reads the code point at `index` and moves past it. A lone surrogate reads as U+FFFD.
inline char32_t ReadCodePoint(std::u16string_view text, size_t& index) {
  constexpr char32_t kHighSurrogates = 0xD800;
  constexpr char32_t kLowSurrogates = 0xDC00;
  constexpr char32_t kSurrogatesPerKind = 0x400;
  constexpr char32_t kFirstOfPairs = 0x10000;

  const char32_t unit = text[index++];
  if (unit < kHighSurrogates || unit >= kLowSurrogates + kSurrogatesPerKind) return unit;
  const char32_t high = unit - kHighSurrogates;
  const char32_t low = (index < text.size() ? char32_t{text[index]} : 0) - kLowSurrogates;
  if (high >= kSurrogatesPerKind || low >= kSurrogatesPerKind) return U'\uFFFD';
  ++index;
  return kFirstOfPairs + high * kSurrogatesPerKind + low;
}

/// The space and the control characters, at which lines may be cut.
constexpr bool IsBlank(char32_t code_point) { return code_point > 0 && code_point <= ' '; }

}  // namespace gui
