// Rewriting the strings of an HII string package.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "uefi/bytes.h"

namespace uefi {

/// A string of a package and its new text.
struct StringText {
  uint16_t id;
  std::u16string text;
};

/// The string package with new texts for those strings, each in its place and with its font.
/// Nothing when the package is malformed or one of the strings is not a string of its own in it.
std::optional<Bytes> ReplaceStrings(ByteView package, std::span<const StringText> texts);

/// The same, appended to `out`, which stays as it was when there is nothing. A package list is
/// written in one piece that way.
bool AppendReplacedStrings(Bytes& out, ByteView package, std::span<const StringText> texts);

}  // namespace uefi
