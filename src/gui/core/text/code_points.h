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

/// Chinese and Japanese characters, kana and their punctuation: a text in them has no spaces, and
/// a line may end between any two of them. Korean is written with spaces, and is not among them.
constexpr bool IsCjk(char32_t code_point) {
  constexpr struct {
    char32_t first, last;
  } kRanges[] = {
      {0x2E80, 0x2FDF},    // radicals
      {0x3000, 0x30FF},    // symbols and punctuation, hiragana, katakana
      {0x31F0, 0x31FF},    // small katakana
      {0x3400, 0x4DBF},    // ideographs
      {0x4E00, 0x9FFF},    // ideographs
      {0xF900, 0xFAFF},    // compatibility ideographs
      {0xFF00, 0xFF9F},    // full-width forms and half-width katakana
      {0x20000, 0x3FFFF},  // ideographs beyond the basic plane
  };
  for (const auto& [first, last] : kRanges) {
    if (code_point >= first && code_point <= last) return true;
  }
  return false;
}

/// What closes a phrase, and so never starts a line: closing brackets, commas, stops, small kana,
/// the prolonged sound mark and the iteration marks.
constexpr bool IsClosingMark(char32_t code_point) {
  constexpr std::u32string_view kMarks =
      U")]},.:;?!"
      U"\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301F\u3005\u303B\u301C"
      U"\u2019\u201D\u00BB\u30FB\u30FC\u309B\u309C\u309D\u309E\u30FD\u30FE"
      U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
      U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
      U"\uFF09\uFF3D\uFF5D\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF01\uFF5E\uFF60\uFF61\uFF63\uFF64";
  return (code_point >= 0x31F0 && code_point <= 0x31FF) || kMarks.find(code_point) != kMarks.npos;
}

/// What opens a phrase, and so never ends a line.
constexpr bool IsOpeningMark(char32_t code_point) {
  constexpr std::u32string_view kMarks =
      U"([{\u2018\u201C\u00AB\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D"
      U"\uFF08\uFF3B\uFF5B\uFF5F\uFF62";
  return kMarks.find(code_point) != kMarks.npos;
}

/// Whether a line may end between two characters that are not blanks: only next to a Chinese or
/// Japanese character, and never before a closing mark or after an opening one.
constexpr bool CanBreakBetween(char32_t before, char32_t after) {
  if (!IsCjk(before) && !IsCjk(after)) return false;
  return !IsClosingMark(after) && !IsOpeningMark(before);
}

}  // namespace gui
