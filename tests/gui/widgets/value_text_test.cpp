#include "gui/widgets/value_text.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

using enum WidgetStyleCode;
using enum NumberDisplay;

WidgetValue Bytes(std::initializer_list<uint8_t> bytes) { return WidgetValue::FromBytes(bytes); }

TEST(ValueText, FormatsEachStyle) {
  EFI_TIME time{};
  time.Year = 2024, time.Month = 3, time.Day = 9, time.Hour = 7, time.Minute = 5, time.Second = 1;
  const struct {
    WidgetValue value;
    WidgetStyleCode style;
    NumberDisplay display;
    std::optional<std::u16string> text;
  } cases[] = {
      {Bytes({0xFB}), Int8, SignedDecimal, u"-5"},
      {Bytes({0xFF, 0x11}), Uint8, Hexadecimal, u"FF"},
      {Bytes({0xFF}), Uint32, SignedDecimal, u"255"},
      {WidgetValue::FromNumber(0), Uint64, UnsignedDecimal, u"0"},
      {WidgetValue::FromNumber(UINT64_MAX), Uint64, UnsignedDecimal, u"18446744073709551615"},
      {WidgetValue::FromNumber(1ULL << 63), Int64, SignedDecimal, u"-9223372036854775808"},
      {Bytes({1}), Uint8, NumberDisplay{0x30}, u""},
      {Bytes({2}), Boolean, SignedDecimal, u"1"},
      {WidgetValue::FromTime(time), Date, SignedDecimal, u"03/09/2024"},
      {WidgetValue::FromTime(time), Time, SignedDecimal, u"07:05:01"},
      {WidgetValue::FromTime(time), ShortTime, SignedDecimal, u"07:05"},
      {Bytes({'a', 0, 0, 0, 'b', 0}), Text, SignedDecimal, u"a"},
      {Bytes({1}), Opaque, SignedDecimal, std::nullopt},
      {WidgetValue(), Text, SignedDecimal, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatValueText(c.value, c.style, c.display), c.text);
}

TEST(ValueText, AStringWithoutTerminatorEndsWithItsBytes) {
  EXPECT_EQ(FormatValueText(Bytes({'a', 0, 'b', 0, 'c'}), Text), u"ab");
}

TEST(ValueText, ParsesOnlyNumbersThatFitTheirType) {
  const struct {
    std::u16string_view text;
    WidgetStyleCode style;
    NumberDisplay display;
    std::optional<int64_t> number;
  } cases[] = {
      {u"1a", Uint8, Hexadecimal, 26},
      {u"1g", Uint8, Hexadecimal, {}},
      {u"", Uint8, Hexadecimal, 0},
      {u"100", Uint8, Hexadecimal, {}},
      {u"10000000000000000", Uint64, Hexadecimal, {}},
      {u"  +12px", Uint8, UnsignedDecimal, 12},
      {u"256", Uint8, UnsignedDecimal, {}},
      {u"-1", Uint64, UnsignedDecimal, {}},
      {u"-128", Int8, SignedDecimal, -128},
      {u"128", Int8, SignedDecimal, {}},
      {u"18446744073709551615", Uint64, UnsignedDecimal, -1},
      {u"18446744073709551615", Int64, SignedDecimal, {}},
      {u"18446744073709551616", Uint64, UnsignedDecimal, {}},
      {u"1", ReadOnlyText, SignedDecimal, {}},
  };
  for (const auto& c : cases) {
    const auto value = ParseValueText(c.text, c.style, c.display);
    EXPECT_EQ(value ? std::optional<int64_t>(value->Number()) : std::nullopt, c.number)
        << "case " << &c - cases;
  }
}

TEST(ValueText, CountsTheSignButNothingForZero) {
  EXPECT_EQ(CountValueDigits(static_cast<uint64_t>(-120), SignedDecimal, Int8), 4);
  EXPECT_EQ(CountValueDigits(0, SignedDecimal, Int8), 0);
  EXPECT_EQ(CountValueDigits(0x100, Hexadecimal, Uint16), 3);
}

}  // namespace
}  // namespace gui
