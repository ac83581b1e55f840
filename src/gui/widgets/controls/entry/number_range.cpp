#include "gui/widgets/controls/entry/number_range.h"

#include <algorithm>

#include "gui/widgets/value_text.h"

namespace gui {
namespace {

bool IsAtMost(WidgetStyleCode style, uint64_t a, uint64_t b) {
  return IsSignedStyle(style) ? static_cast<int64_t>(a) <= static_cast<int64_t>(b) : a <= b;
}

}  // namespace

bool IsInRange(WidgetStyleCode style, const NumericRangeRecord& range, uint64_t number) {
  return IsNumericStyle(style) && IsAtMost(style, range.minimum, number) &&
         IsAtMost(style, number, range.maximum);
}

uint64_t StepValue(WidgetStyleCode style, const NumericRangeRecord& range, uint64_t number,
                   StepDirection direction) {
  // The distance between two ordered numbers always fits 64 unsigned bits; their sum may not.
  const auto has_room = [&](uint64_t low, uint64_t high) {
    return IsAtMost(style, low, high) && high - low >= range.step;
  };
  if (direction == StepDirection::Up) {
    return has_room(number, range.maximum) ? number + range.step : number;
  }
  return has_room(range.minimum, number) ? number - range.step : number;
}

uint64_t SnapToStep(const NumericRangeRecord& range, uint64_t number) {
  return range.step == 0 ? number : number - (number - range.minimum) % range.step;
}

TextLengthRecord LengthsOfRange(WidgetStyleCode style, const NumericRangeRecord& range) {
  const uint16_t of_minimum = CountValueDigits(range.minimum, range.display, style);
  const uint16_t of_maximum = CountValueDigits(range.maximum, range.display, style);
  const bool reaches_below_zero = !IsAtMost(style, 0, range.minimum);
  return {reaches_below_zero ? uint16_t{1} : of_minimum, std::max(of_minimum, of_maximum)};
}

}  // namespace gui
