#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gui/widgets/widget_value.h"

// Conversions between a control's value and its text. Numbers travel as 64 bits, sign-extended
// for the signed styles.

namespace gui {

bool IsNumericStyle(WidgetStyleCode style);
bool IsSignedStyle(WidgetStyleCode style);

/// The number in `value`; nothing for a style that is not numeric.
std::optional<uint64_t> ReadValueByStyle(const WidgetValue& value, WidgetStyleCode style);

/// The text of `value`; nothing without a value or for a style that has no text.
std::optional<std::u16string> FormatValueText(const WidgetValue& value, WidgetStyleCode style,
                                              NumberDisplay display = NumberDisplay::SignedDecimal);

/// The text of a number of `style`; empty for an unknown display.
std::u16string FormatNumberText(uint64_t number, WidgetStyleCode style, NumberDisplay display);

/// "HH:MM" for the short time style, otherwise "HH:MM:SS".
std::u16string FormatTimeText(const EFI_TIME& time, WidgetStyleCode style);

std::u16string IntToWideString(int64_t number);

/// The value that edited text stands for. Nothing for a style that is not edited as text, for a
/// bad hexadecimal digit, and for a number that does not fit the style's type. Decimal text counts
/// up to its first character that is no digit.
std::optional<WidgetValue> ParseValueText(std::u16string_view text, WidgetStyleCode style,
                                          NumberDisplay display = NumberDisplay::SignedDecimal);

/// Nothing for a character that is no hexadecimal digit or for more than 64 bits. Empty text is 0.
std::optional<uint64_t> ParseHexText(std::u16string_view text);

/// The characters in a number's text, a minus sign included. Zero counts none.
uint16_t CountValueDigits(uint64_t number, NumberDisplay display, WidgetStyleCode style);

}  // namespace gui
