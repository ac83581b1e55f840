#pragma once

// The arithmetic of a number field. Numbers of a signed style are sign-extended to 64 bits.

#include "gui/widgets/widget_value.h"

namespace gui {

enum class StepDirection { Up, Down };

bool IsInRange(WidgetStyleCode style, const NumericRangeRecord& range, uint64_t number);

/// One step further, or `number` itself when that would pass the end of the range.
uint64_t StepValue(WidgetStyleCode style, const NumericRangeRecord& range, uint64_t number,
                   StepDirection direction);

/// Rounds a number of the range down to a whole count of steps above the minimum.
uint64_t SnapToStep(const NumericRangeRecord& range, uint64_t number);

/// How many characters the numbers of the range have.
TextLengthRecord LengthsOfRange(WidgetStyleCode style, const NumericRangeRecord& range);

}  // namespace gui
