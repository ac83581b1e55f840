#pragma once

#include "generated/pictures.h"
#include "gui/core/view.h"
#include "gui/widgets/property.h"
#include "gui/widgets/theme.h"

/// The shared looks of the theme. A style starts with `Include(look::kButton)` and adds its place
/// and size, so that a kind of control looks the same on every page.
namespace gui::look {

inline constexpr PropertyNode kLabel[] = {
    {Property::FontSize, theme::kBodySize},
    {Property::TextColour, theme::kText},
    {Property::FocusedTextColour, theme::kText},
    {Property::HoverTextColour, theme::kText},
    {Property::HoverFocusedTextColour, theme::kText},
    {Property::DisabledTextColour, theme::kDisabled},
};

/// Help texts, units and the captions of values.
inline constexpr PropertyNode kHint[] = {
    {Property::FontSize, theme::kSmallSize},
    {Property::TextColour, theme::kSecondaryText},
    {Property::DisabledTextColour, theme::kDisabled},
};

inline constexpr PropertyNode kHeading[] = {
    {Property::FontSize, theme::kHeadingSize},
    {Property::TextColour, theme::kText},
    {Property::DisabledTextColour, theme::kDisabled},
};

/// A rounded surface that groups controls: a page container, dialog or list.
inline constexpr PropertyNode kCard[] = {
    {Property::CornerRadius, theme::kCardRadius},
    {Property::FrameMargin, 0},
    {Property::DrawFill, true},
    {Property::Fill, theme::kPanel},
};

/// A panel or list entry that lights up under the pointer and with the focus.
inline constexpr PropertyNode kRow[] = {
    {Property::CornerRadius, theme::kControlRadius},
    {Property::HoverBackground, theme::kHoverWash},
    {Property::FocusedBackground, theme::kFocusWash},
    {Property::HoverFocusedBackground, theme::kHoverFocusWash},
};

/// A row of a tree. A node with children adds `Expandable`.
inline constexpr PropertyNode kTreeNode[] = {
    Include(kRow),
    {Property::FontSize, theme::kSmallSize},
    {Property::AutoWidth, true},
    {Property::AutoHeight, true},
    {Property::CollapsedArrow, picture::TreeCollapsed},
    {Property::ExpandedArrow, picture::TreeExpanded},
    {Property::NodeActionIcon, picture::TreeAdd},
    {Property::NodeActionIconPointed, picture::TreeAddPointed},
};

/// A frame that shows only with the focus, for a control that has no surface of its own.
inline constexpr PropertyNode kFocusRing[] = {
    {Property::CornerRadius, theme::kControlRadius},
    {Property::FrameMargin, 0},
    {Property::DrawBorder, true},
    {Property::Border, theme::kClear},
    {Property::FocusedBorder, theme::kAccent},
    {Property::HoverBorder, theme::kClear},
    {Property::HoverFocusedBorder, theme::kAccentHover},
    {Property::DisabledBorder, theme::kClear},
};

/// The frame and text of an edit box or drop-down.
inline constexpr PropertyNode kField[] = {
    Include(kLabel),
    {Property::Height, theme::kControlHeight},
    {Property::CornerRadius, theme::kControlRadius},
    {Property::FrameMargin, 0},
    {Property::DrawShadow, false},
    {Property::DrawFill, true},
    {Property::DrawBorder, true},
    {Property::Fill, theme::kWell},
    {Property::FocusedFill, theme::kWell},
    {Property::HoverFill, theme::kWell},
    {Property::HoverFocusedFill, theme::kWell},
    {Property::DisabledFill, theme::kClear},
    {Property::Border, theme::kOutline},
    {Property::FocusedBorder, theme::kAccent},
    {Property::HoverBorder, theme::kOutlineHover},
    {Property::HoverFocusedBorder, theme::kAccentHover},
    {Property::DisabledBorder, theme::kDivider},
};

inline constexpr PropertyNode kButton[] = {
    Include(kField),
    {Property::TextAlign, Align::Center},
    {Property::TextVAlign, Align::Center},
    {Property::FocusedTextColour, theme::kAccent},
    {Property::HoverFocusedTextColour, theme::kAccentHover},
    {Property::Fill, theme::kRaised},
    {Property::FocusedFill, theme::kRaised},
    {Property::HoverFill, theme::kRaisedHover},
    {Property::HoverFocusedFill, theme::kRaisedHover},
};

}  // namespace gui::look
