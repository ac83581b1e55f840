// The text in which a form browser and a driver exchange the values of a variable store:
//
//   GUID=…&NAME=…&PATH=…&OFFSET=10&WIDTH=2&VALUE=1234
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uefi/base.h"
#include "uefi/bytes.h"

namespace uefi {

/// The bytes in memory order, two lower-case digits each.
std::u16string BytesToConfigHex(ByteView bytes);
/// Four lower-case digits for each character.
std::u16string NameToConfigHex(std::u16string_view name);
/// The bytes as one little-endian number, in upper case and with its leading zeros.
std::u16string FormatHexNumber(ByteView bytes);
/// The value of a name/value element: a number up to eight bytes, else the text that it holds.
std::u16string ValueToConfigHex(ByteView value);

/// The leading digits as a little-endian number of half as many bytes, rounded up.
Bytes ParseHexNumber(std::u16string_view text);
/// One character for each whole group of four leading digits.
std::u16string ConfigHexToUnicode(std::u16string_view text);
/// The reverse of ValueToConfigHex, `width` bytes long. Nothing for a number without digits.
std::optional<Bytes> ParseNameValueText(std::u16string_view text, size_t width);

/// "GUID=…&NAME=…&PATH=…"
std::u16string ConfigHeader(const EFI_GUID& guid, std::u16string_view name, ByteView device_path);
/// Appends "&OFFSET=…&WIDTH=…".
void AppendOffsetWidth(std::u16string& request, size_t offset, size_t width);

enum class ConfigForm { Blocks, NameValue };

/// Whether a driver's answer begins with a header and, for blocks, goes on to one with a value.
bool CheckConfigResponse(std::u16string_view results, ConfigForm form);
/// The value of the first block of an answer; nothing unless it has at least `width` bytes.
std::optional<Bytes> FirstBlockValue(std::u16string_view results, size_t width);
/// The value of an element of a name/value answer.
std::optional<Bytes> NamedValue(std::u16string_view results, std::u16string_view name,
                                size_t width);

struct ConfigBlock {
  size_t offset;
  Bytes value;
};

/// The blocks of a text with or without a header. Nothing when it has none, when one is malformed
/// or has more digits than its width holds, or when one lies outside `store_size` bytes.
std::optional<std::vector<ConfigBlock>> ParseConfigBlocks(std::u16string_view text,
                                                          size_t store_size);

}  // namespace uefi
