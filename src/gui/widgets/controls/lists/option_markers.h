#pragma once

// Other drivers steer how an option is shown through markers at the start of its text.

#include <optional>
#include <string_view>

#include "gui/core/color.h"
#include "gui/widgets/widget_value.h"

namespace gui {

/// "[:C_05_FFFF0000_FF000000]Hello": the length of the text, its colour and its background.
struct ColourMarker {
  Color text_colour = 0;
  Color background = 0;
  std::u16string_view text;
};

/// "[:F_04_R____]Auto" as the last of three options: the drop-down shows this text, whatever its
/// value. 'N' in place of the 'F' leaves the drop-down as it is.
struct FixedTextMarker {
  Color colour = 0;
  std::u16string_view text;
};

/// Whatever a marker's text lacks counts as zero or empty. The results point into `text`.
std::optional<ColourMarker> ParseColourMarker(std::u16string_view text);
std::optional<FixedTextMarker> ParseDropDownMarker(const OptionList& list);

/// Whether the list's last option is a marker for the drop-down and so no choice.
bool HasTrailingMarker(const OptionList& list);

}  // namespace gui
