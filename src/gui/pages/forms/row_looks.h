// The styles of a form page and its rows.
#pragma once

#include "generated/pictures.h"
#include "gui/pages/forms/control_rows.h"
#include "gui/pages/frame/frame_layout.h"
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/controls/buttons/button.h"

namespace gui::row_look {

using theme::Grid;

inline constexpr int kGap = Grid(1);
inline constexpr int kPadding = Grid(2);
inline constexpr int kInnerWidth = kControlRowWidth - 2 * kPadding;
inline constexpr int kValueWidth = Grid(36);
inline constexpr int kPromptWidth = kInnerWidth - kValueWidth - 2 * kGap;
inline constexpr int kIconGap = 12;
inline constexpr int kLiveWidth = Grid(8);

inline constexpr PropertyNode kFormPage[] = {
    {Property::Width, kPageAreaWidth},
    {Property::Height, kPageAreaHeight},
    {Property::NavigationMode, PageNavigationMode::Transparent},
};

inline constexpr PropertyNode kList[] = {
    {Property::X, Grid(1)},
    {Property::Y, Grid(1)},
    {Property::Width, kPageAreaWidth - Grid(1)},
    {Property::Height, kPageAreaHeight - Grid(2)},
};

inline constexpr PropertyNode kPlainRow[] = {
    {Property::Width, kControlRowWidth},
    {Property::AutoHeight, true},
    {Property::LeftMargin, kPadding},
    {Property::HorizontalGap, kGap},
};

/// A row that can take the focus.
inline constexpr PropertyNode kRow[] = {
    Include(kPlainRow), Include(look::kRow), {Property::TopMargin, 6}};

/// As wide as the row, and as high as its text.
inline constexpr PropertyNode kPrompt[] = {
    Include(look::kLabel),
    {Property::Width, kInnerWidth},
    {Property::AutoHeight, true},
    {Property::FixedHeight, theme::kControlHeight},
    {Property::TextVAlign, Align::Center},
};

/// It sits low in its row, so that it is nearer to the rows that it heads.
inline constexpr PropertyNode kSubtitle[] = {
    Include(kPrompt),
    {Property::FixedHeight, Grid(4) + 2},
    {Property::TextVAlign, Align::End},
    {Property::FontSize, theme::kSmallSize},
    {Property::TextColour, theme::kAccent},
    {Property::HoverTextColour, theme::kAccent},
};

inline constexpr PropertyNode kText[] = {
    Include(kPrompt),
    {Property::Width, kValueWidth},
    {Property::TextColour, theme::kSecondaryText},
    {Property::HoverTextColour, theme::kSecondaryText},
};

inline constexpr PropertyNode kDense[] = {{Property::FontSize, theme::kSmallSize},
                                          {Property::FixedHeight, Grid(3)}};

inline constexpr PropertyNode kLiveValue[] = {
    Include(look::kHint),
    {Property::Width, kLiveWidth},
    {Property::Height, theme::kControlHeight},
    {Property::TextAlign, Align::End},
    {Property::TextVAlign, Align::Center},
};

/// The width of a prompt before that many readings.
constexpr PropertyNode PromptBefore(int readings) {
  return {Property::Width, kPromptWidth - readings * (kLiveWidth + kGap)};
}

constexpr RowLayout ReadingsStep(RowLayout first, uint32_t step) {
  return RowLayout{static_cast<uint32_t>(first) + step};
}

/// Of the five layouts of each kind, the last is for a reading that stands by itself.
inline constexpr StyleTableRow<RowLayout> kPromptsBeforeReadings[] = {
    {ReadingsStep(RowLayout::PromptBeforeReadings, 0), {PromptBefore(1)}},
    {ReadingsStep(RowLayout::PromptBeforeReadings, 1), {PromptBefore(2)}},
    {ReadingsStep(RowLayout::PromptBeforeReadings, 2), {PromptBefore(3)}},
    {ReadingsStep(RowLayout::PromptBeforeReadings, 3), {PromptBefore(4)}},
    {ReadingsStep(RowLayout::PromptBeforeReadings, 4), {PromptBefore(1)}},
    {ReadingsStep(RowLayout::OneOfPromptBeforeReadings, 0), {PromptBefore(1)}},
    {ReadingsStep(RowLayout::OneOfPromptBeforeReadings, 1), {PromptBefore(2)}},
    {ReadingsStep(RowLayout::OneOfPromptBeforeReadings, 2), {PromptBefore(3)}},
    {ReadingsStep(RowLayout::OneOfPromptBeforeReadings, 3), {PromptBefore(4)}},
    {ReadingsStep(RowLayout::OneOfPromptBeforeReadings, 4), {PromptBefore(1)}},
};

inline constexpr PropertyNode kDropDown[] = {Include(look::kDropDown),
                                             {Property::Width, kValueWidth}};
inline constexpr PropertyNode kEditBox[] = {
    Include(look::kEditBox), {Property::Width, kValueWidth}, {Property::AutoCommit, true}};
inline constexpr PropertyNode kSwitch[] = {Include(look::kSwitch)};
inline constexpr PropertyNode kClock[] = {Include(look::kPicker),
                                          {Property::FixedHeight, theme::kControlHeight},
                                          {Property::TextColour, theme::kSecondaryText}};

inline constexpr PropertyNode kSeparator[] = {
    Include(look::kSeparator), {Property::Width, kInnerWidth}, {Property::Height, Grid(2)}};

inline constexpr PropertyNode kButton[] = {
    Include(look::kLabel),
    {Property::Width, kInnerWidth},
    {Property::Height, theme::kControlHeight},
    {Property::ButtonLayout, ButtonLayoutKind::IconLeft},
    {Property::IconSize, theme::kIconSize},
    {Property::HorizontalGap, kIconGap},
    {Property::SizeToCaption, false},
    {Property::TextAlign, Align::Start},
    {Property::TextVAlign, Align::Center},
    {Property::FocusedTextColour, theme::kAccent},
    {Property::HoverFocusedTextColour, theme::kAccentHover},
};

inline constexpr PropertyNode kLinkIcon[] = {{Property::Icon, picture::LinkIcon}};
inline constexpr PropertyNode kPasswordIcon[] = {{Property::Icon, picture::PasswordIcon}};
inline constexpr PropertyNode kActionIcon[] = {{Property::Icon, picture::ActionIcon}};

inline constexpr PropertyNode kBackButton[] = {Include(kButton),
                                               {Property::Icon, picture::BackIcon},
                                               {Property::TextColour, theme::kSecondaryText}};

}  // namespace gui::row_look
