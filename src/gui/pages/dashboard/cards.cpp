#include "gui/pages/dashboard/cards.h"

namespace gui::card {

using theme::Grid;
using Widget = WidgetTypeCode;

PageNode& Add(PageNode& page, Rect place, uint16_t icon, uint16_t title) {
  PageNode& card = page.Add(Widget::Page, look::kCard)
                       .Place(place.left, place.top, place.Width(), place.Height());
  card.Add(Widget::Image)
      .AddStyle({{Property::Image, icon}})
      .Place(kPadding, kPadding, theme::kIconSize, theme::kIconSize);
  card.Add(Widget::TextLabel, look::kLabel)
      .AddStyle({{Property::TextVAlign, Align::Center}})
      .Place(Grid(5), kTitleTop, place.Width() - Grid(7), kLineHeight)
      .SetCaption(title);
  return card;
}

PageNode& AddLine(PageNode& card, PropertyList style, int top, int width, int height) {
  return card.Add(Widget::TextLabel, style).Place(kPadding, top, width, height);
}

PageNode& AddReading(PageNode& card, uint16_t caption, int left, int top, int width) {
  card.Add(Widget::TextLabel, kNote).Place(left, top, width, kNoteHeight).SetCaption(caption);
  return card.Add(Widget::TextLabel, look::kLabel)
      .Place(left, top + kNoteHeight, width, kLineHeight);
}

}  // namespace gui::card
