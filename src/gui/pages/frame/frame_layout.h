// Where the parts of the advanced-mode frame lie.
#pragma once

#include "gui/pages/page_looks.h"

namespace gui {

inline constexpr int kTabsHeight = theme::Grid(5);
inline constexpr int kMonitorWidth = theme::Grid(26);
inline constexpr int kHelpHeight = theme::Grid(9);

inline constexpr int kCardsTop = kHeaderHeight + kTabsHeight + theme::Grid(1);
// The foot stays at kFooterTop, so taller tabs shorten the cards.
inline constexpr int kCardsHeight = kFooterTop - kCardsTop;
// What the monitor column leaves, less both page margins and a gap of one grid unit.
inline constexpr int kPageAreaWidth =
    kDesignWidth - kMonitorWidth - 2 * kPageMargin - theme::Grid(1);
inline constexpr int kPageAreaHeight = kCardsHeight - kHelpHeight - theme::Grid(1);

}  // namespace gui
