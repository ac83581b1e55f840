#include "uefi/config_string.h"

#include <algorithm>

#include "uefi/format.h"
#include "uefi/text.h"

namespace uefi {
namespace {

using Text = std::u16string_view;

constexpr Text kGuidKey = u"GUID=";
constexpr Text kNameKey = u"&NAME=";
constexpr Text kPathKey = u"&PATH=";
constexpr Text kOffsetKey = u"&OFFSET=";
constexpr Text kWidthKey = u"&WIDTH=";
constexpr Text kValueKey = u"&VALUE=";

constexpr Text kLowerDigits = u"0123456789abcdef";
constexpr Text kUpperDigits = u"0123456789ABCDEF";
constexpr size_t kDigitsPerByte = 2;
constexpr size_t kDigitsPerCharacter = 4;
constexpr size_t kWidestNumber = sizeof(uint64_t);

void AppendDigits(std::u16string& text, unsigned value, size_t count, Text digits) {
  while (count-- > 0) text.push_back(digits[value >> (4 * count) & 0xF]);
}

std::u16string CharactersToHex(Text characters, Text digits) {
  std::u16string text;
  for (char16_t character : characters) AppendDigits(text, character, kDigitsPerCharacter, digits);
  return text;
}

Text LeadingDigits(Text text) {
  size_t count = 0;
  while (count < text.size() && HexDigitValue(text[count])) ++count;
  return text.substr(0, count);
}

/// What follows the first `key`.
std::optional<Text> Behind(std::optional<Text> text, Text key) {
  const size_t position = text ? text->find(key) : Text::npos;
  if (position == Text::npos) return std::nullopt;
  return text->substr(position + key.size());
}

/// What follows the keywords of a header; it starts with the digits of the path.
std::optional<Text> BehindHeader(Text results) {
  if (!results.starts_with(kGuidKey)) return std::nullopt;
  return Behind(Behind(results, kNameKey), kPathKey);
}

/// Consumes `key` and the digits behind it. Empty when the text does not go on like that.
Text TakeElement(Text& text, Text key) {
  if (!text.starts_with(key)) return {};
  const Text digits = LeadingDigits(text.substr(key.size()));
  text.remove_prefix(key.size() + digits.size());
  return digits;
}

}  // namespace

std::u16string BytesToConfigHex(ByteView bytes) {
  std::u16string text;
  for (uint8_t byte : bytes) AppendDigits(text, byte, kDigitsPerByte, kLowerDigits);
  return text;
}

std::u16string NameToConfigHex(Text name) { return CharactersToHex(name, kLowerDigits); }

std::u16string FormatHexNumber(ByteView bytes) {
  std::u16string text;
  text.reserve(bytes.size() * kDigitsPerByte);
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
    AppendDigits(text, *byte, kDigitsPerByte, kUpperDigits);
  }
  return text;
}

std::u16string ValueToConfigHex(ByteView value) {
  if (value.size() <= kWidestNumber) return FormatHexNumber(value);
  return CharactersToHex(WideTextIn(value), kUpperDigits);
}

Bytes ParseHexNumber(Text text) {
  const Text digits = LeadingDigits(text);
  Bytes number((digits.size() + 1) / kDigitsPerByte);
  for (size_t place = 0; place < digits.size(); ++place) {
    const uint8_t digit = *HexDigitValue(digits[digits.size() - 1 - place]);
    number[place / kDigitsPerByte] |= digit << (4 * (place % kDigitsPerByte));
  }
  return number;
}

std::u16string ConfigHexToUnicode(Text text) {
  std::u16string characters;
  for (Text digits = LeadingDigits(text); digits.size() >= kDigitsPerCharacter;
       digits.remove_prefix(kDigitsPerCharacter)) {
    characters.push_back(
        static_cast<char16_t>(*ParseUnsigned(digits.substr(0, kDigitsPerCharacter), 16)));
  }
  return characters;
}

std::optional<Bytes> ParseNameValueText(Text text, size_t width) {
  const bool is_number = width <= kWidestNumber;
  Bytes value = is_number ? ParseHexNumber(text) : TerminatedBytes(ConfigHexToUnicode(text));
  if (value.empty()) return std::nullopt;
  value.resize(width);
  return value;
}

std::u16string ConfigHeader(const EFI_GUID& guid, Text name, ByteView device_path) {
  std::u16string header(kGuidKey);
  header.append(BytesToConfigHex(BytesOf(guid)));
  header.append(kNameKey).append(NameToConfigHex(name));
  header.append(kPathKey).append(BytesToConfigHex(device_path));
  return header;
}

void AppendOffsetWidth(std::u16string& request, size_t offset, size_t width) {
  request += Format(u"%s%x%s%x", kOffsetKey, offset, kWidthKey, width);
}

bool CheckConfigResponse(Text results, ConfigForm form) {
  const std::optional<Text> body = BehindHeader(results);
  if (form == ConfigForm::NameValue) return body.has_value();
  return Behind(Behind(Behind(body, kOffsetKey), kWidthKey), kValueKey).has_value();
}

std::optional<Bytes> FirstBlockValue(Text results, size_t width) {
  if (!CheckConfigResponse(results, ConfigForm::Blocks)) return std::nullopt;
  Bytes value = ParseHexNumber(*Behind(results, kValueKey));
  if (value.size() < width) return std::nullopt;
  value.resize(width);
  return value;
}

std::optional<Bytes> NamedValue(Text results, Text name, size_t width) {
  const std::optional<Text> value = Behind(BehindHeader(results), Format(u"&%s=", name));
  return value ? ParseNameValueText(*value, width) : std::nullopt;
}

std::optional<std::vector<ConfigBlock>> ParseConfigBlocks(Text text, size_t store_size) {
  if (const std::optional<Text> body = BehindHeader(text)) {
    text = body->substr(LeadingDigits(*body).size());
  }
  if (text.starts_with(u'&')) text.remove_prefix(1);

  std::vector<ConfigBlock> blocks;
  while (!text.empty()) {
    const auto offset = ParseUnsigned(TakeElement(text, kOffsetKey.substr(1)), 16);
    const auto width = ParseUnsigned(TakeElement(text, kWidthKey), 16);
    Bytes value = ParseHexNumber(TakeElement(text, kValueKey));
    if (!offset || !width || *offset > store_size || *width > store_size - *offset) {
      return std::nullopt;
    }
    if (value.empty() || value.size() > *width) return std::nullopt;
    if (!text.empty() && !text.starts_with(u'&')) return std::nullopt;
    text.remove_prefix(std::min<size_t>(text.size(), 1));
    value.resize(*width);
    blocks.push_back({*offset, std::move(value)});
  }
  if (blocks.empty()) return std::nullopt;
  return blocks;
}

}  // namespace uefi
