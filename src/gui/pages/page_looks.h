// The looks and measures that the pages share, on top of those of the widgets.
#pragma once

#include "gui/core/screen_scale.h"
#include "gui/widgets/controls/control_looks.h"

namespace gui {

/// Between the edge of the screen and a card, and between two cards.
inline constexpr int kPageMargin = theme::Grid(2);
inline constexpr int kHeaderHeight = theme::Grid(8);
inline constexpr int kFooterHeight = theme::Grid(5);
inline constexpr int kFooterTop = kDesignHeight - kFooterHeight;

namespace look {

inline constexpr PropertyNode kFullScreen[] = {
    {Property::X, 0},
    {Property::Y, 0},
    {Property::Width, kDesignWidth},
    {Property::Height, kDesignHeight},
};

/// The root of a full page.
inline constexpr PropertyNode kFullPage[] = {
    Include(kFullScreen),
    {Property::Background, theme::kGround},
};

/// The root of an overlay that dims what lies beneath it.
inline constexpr PropertyNode kScrim[] = {
    Include(kFullScreen),
    {Property::Background, theme::kScrim},
};

/// An image node that is a line.
inline constexpr PropertyNode kDivider[] = {
    {Property::Height, 1},
    {Property::Background, theme::kDivider},
};

}  // namespace look
}  // namespace gui
