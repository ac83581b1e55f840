#include "gui/widgets/value_text.h"

#include "uefi/format.h"
#include "uefi/text.h"

namespace gui {
namespace {

using enum WidgetStyleCode;

constexpr uint32_t kDecimal = 10;
constexpr uint32_t kHexadecimal = 16;

/// The bytes of a number of `style`; 0 for any other style.
size_t WidthOf(WidgetStyleCode style) {
  switch (style) {
    case Uint8:
    case Int8: return sizeof(uint8_t);
    case Uint16:
    case Int16: return sizeof(uint16_t);
    case Uint32:
    case Int32: return sizeof(uint32_t);
    case Uint64:
    case Int64: return sizeof(uint64_t);
    default: return 0;
  }
}

/// Cuts `number` down to the style's type and widens it again.
uint64_t Normalise(uint64_t number, WidgetStyleCode style) {
  const size_t unused_bits = 8 * (sizeof(number) - WidthOf(style));
  const uint64_t shifted = number << unused_bits;
  if (!IsSignedStyle(style)) return shifted >> unused_bits;
  return static_cast<uint64_t>(static_cast<int64_t>(shifted) >> unused_bits);
}

std::u16string Digits(uint64_t number, uint32_t base) {
  std::u16string text;
  do {
    text.insert(text.begin(), u"0123456789ABCDEF"[number % base]);
    number /= base;
  } while (number != 0);
  return text;
}

/// Like `uefi::ParseUnsigned`, but no digits at all are 0.
std::optional<uint64_t> ParseDigits(std::u16string_view digits, uint32_t base) {
  return digits.empty() ? 0 : uefi::ParseUnsigned(digits, base);
}

std::optional<uint64_t> ParseDecimalText(std::u16string_view text, bool is_signed) {
  text.remove_prefix(std::min(text.find_first_not_of(u" \t\n\v\f\r"), text.size()));
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);

  const auto magnitude =
      ParseDigits(text.substr(0, text.find_first_not_of(u"0123456789")), kDecimal);
  const uint64_t most_negative = is_signed ? uint64_t{INT64_MAX} + 1 : 0;
  const uint64_t most_positive = is_signed ? uint64_t{INT64_MAX} : UINT64_MAX;
  if (!magnitude || *magnitude > (negative ? most_negative : most_positive)) return std::nullopt;
  return negative ? 0 - *magnitude : *magnitude;
}

}  // namespace

bool IsNumericStyle(WidgetStyleCode style) { return WidthOf(style) != 0; }

bool IsSignedStyle(WidgetStyleCode style) { return style >= Int8 && style <= Int64; }

std::optional<uint64_t> ReadValueByStyle(const WidgetValue& value, WidgetStyleCode style) {
  if (!IsNumericStyle(style)) return std::nullopt;
  return Normalise(value.Number(), style);
}

std::optional<std::u16string> FormatValueText(const WidgetValue& value, WidgetStyleCode style,
                                              NumberDisplay display) {
  if (!value.HasValue()) return std::nullopt;
  if (const auto number = ReadValueByStyle(value, style)) {
    return FormatNumberText(*number, style, display);
  }
  switch (style) {
    case Text:
    case Option:
    case Password:
    case ReadOnlyText: return value.Text();
    case Boolean: return value.Number(1) ? u"1" : u"0";
    case Date: {
      const EFI_TIME date = value.Time();
      return uefi::Format(u"%02d/%02d/%04d", date.Month, date.Day, date.Year);
    }
    case Time:
    case ShortTime: return FormatTimeText(value.Time(), style);
    default: return std::nullopt;
  }
}

std::u16string FormatNumberText(uint64_t number, WidgetStyleCode style, NumberDisplay display) {
  switch (display) {
    case NumberDisplay::SignedDecimal:
      if (IsSignedStyle(style)) return IntToWideString(static_cast<int64_t>(number));
      [[fallthrough]];
    case NumberDisplay::UnsignedDecimal: return Digits(number, kDecimal);
    case NumberDisplay::Hexadecimal: return Digits(number, kHexadecimal);
  }
  return {};
}

std::u16string FormatTimeText(const EFI_TIME& time, WidgetStyleCode style) {
  if (style == ShortTime) return uefi::Format(u"%02d:%02d", time.Hour, time.Minute);
  return uefi::Format(u"%02d:%02d:%02d", time.Hour, time.Minute, time.Second);
}

std::u16string IntToWideString(int64_t number) {
  const auto bits = static_cast<uint64_t>(number);
  return number < 0 ? u'-' + Digits(0 - bits, kDecimal) : Digits(bits, kDecimal);
}

std::optional<WidgetValue> ParseValueText(std::u16string_view text, WidgetStyleCode style,
                                          NumberDisplay display) {
  if (style == Text || style == Option || style == Password) return WidgetValue::FromText(text);
  if (!IsNumericStyle(style)) return std::nullopt;

  const bool decimal =
      display == NumberDisplay::SignedDecimal || display == NumberDisplay::UnsignedDecimal;
  const auto number = decimal ? ParseDecimalText(text, IsSignedStyle(style)) : ParseHexText(text);
  if (!number || Normalise(*number, style) != *number) return std::nullopt;
  return WidgetValue::FromNumber(*number);
}

std::optional<uint64_t> ParseHexText(std::u16string_view text) {
  return ParseDigits(text, kHexadecimal);
}

uint16_t CountValueDigits(uint64_t number, NumberDisplay display, WidgetStyleCode style) {
  return number == 0 ? 0 : static_cast<uint16_t>(FormatNumberText(number, style, display).size());
}

}  // namespace gui
