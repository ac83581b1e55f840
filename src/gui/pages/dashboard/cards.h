// The cards that the dashboard is made of.
#pragma once

#include "gui/core/geometry.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/page_node.h"

namespace gui::card {

inline constexpr int kGap = theme::Grid(1);
inline constexpr int kPadding = theme::Grid(2);
inline constexpr int kLineHeight = theme::Grid(3);
inline constexpr int kHalfGap = kGap / 2;
inline constexpr int kNoteHeight = 18;
inline constexpr int kTitleTop = kGap + kHalfGap;
inline constexpr int kContentTop = kTitleTop + kLineHeight + kGap;

// Two columns of facts, and a narrower one of choices at the right.
inline constexpr int kWidth = theme::Grid(43);
inline constexpr int kInnerWidth = kWidth - 2 * kPadding;
inline constexpr int kSideWidth = theme::Grid(36);
inline constexpr int kSideInnerWidth = kSideWidth - 2 * kPadding;
inline constexpr int kLeft = kPageMargin;
inline constexpr int kMiddle = kLeft + kWidth + kGap;
inline constexpr int kSide = kMiddle + kWidth + kGap;
inline constexpr int kTop = kHeaderHeight + theme::Grid(2);
static_assert(kSide + kSideWidth + kPageMargin == kDesignWidth);

inline constexpr Rect kInformation = Rect::FromSize(kLeft, kTop, kWidth, theme::Grid(22));
inline constexpr Rect kTemperature = Rect::FromSize(kMiddle, kTop, kWidth, kInformation.Height());
inline constexpr Rect kMemory =
    Rect::FromSize(kLeft, kInformation.bottom + kGap, kWidth, theme::Grid(28));
inline constexpr Rect kDisks = Rect::FromSize(kMiddle, kMemory.top, kWidth, kMemory.Height());
inline constexpr Rect kFans = {kLeft, kMemory.bottom + kGap, kDisks.right, kFooterTop};
inline constexpr Rect kTuning = Rect::FromSize(kSide, kTop, kSideWidth, theme::Grid(30));
inline constexpr Rect kBootMenu = {kSide, kFooterTop - theme::Grid(6), kTuning.right, kFooterTop};
inline constexpr Rect kBootPriority = {kSide, kTuning.bottom + kGap, kTuning.right,
                                       kBootMenu.top - kGap};

inline constexpr PropertyNode kText[] = {
    Include(look::kLabel),
    {Property::FontSize, theme::kSmallSize},
    {Property::TextVAlign, Align::Center},
};

inline constexpr PropertyNode kNote[] = {
    Include(look::kHint),
    {Property::FontSize, theme::kCaptionSize},
};

inline constexpr PropertyNode kButton[] = {
    Include(look::kButton),
    {Property::FontSize, theme::kSmallSize},
};

/// Adds an empty card with an icon and a title.
PageNode& Add(PageNode& page, Rect place, uint16_t icon, uint16_t title);

/// Adds a label at the left edge of a card's content.
PageNode& AddLine(PageNode& card, PropertyList style, int top, int width = kInnerWidth,
                  int height = kLineHeight);

/// Adds a small caption with a place for its value below it, and returns the value's label.
PageNode& AddReading(PageNode& card, uint16_t caption, int left, int top, int width);

}  // namespace gui::card
