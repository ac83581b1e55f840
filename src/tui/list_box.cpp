#include "tui/list_box.h"

#include <algorithm>
#include <utility>

#include "engine/hooks.h"
#include "tui/drawing.h"
#include "tui/key_map.h"
#include "tui/text.h"

namespace tui {
namespace {

using platform::MenuItemKind;

/// The frame and a blank on each side of an item.
constexpr size_t kItemMargin = 4;
constexpr size_t kTitleMargin = 7;
constexpr size_t kHelpMargin = 4;
/// What the widest items leave of the screen, and what a long title does.
constexpr size_t kSpareColumns = 6;
constexpr size_t kTitleSpareColumns = 9;
constexpr size_t kTitleRoomAsked = 3;
constexpr size_t kSpareRows = 10;

}  // namespace

bool TuiListBox::Item::IsListed() const {
  return kind != MenuItemKind::Hidden && kind != MenuItemKind::ExitKey;
}

void TuiListBox::SetItems(std::u16string_view title, std::u16string_view help,
                          std::vector<Item> items) {
  SetHelp(help);
  items_ = std::move(items);
  listed_count_ = 0;
  selection_ = 0;

  // The items are capped to the screen, a title is cut, and a help text is not: a window that
  // ends up wider than the screen is narrowed when it is drawn.
  size_t widest = 0;
  for (const Item& item : items_) {
    if (!item.IsListed()) continue;
    ++listed_count_;
    widest = std::max(widest, TextWidth(item.text));
  }
  widest = std::min(widest, ScreenColumns - kSpareColumns);
  if (!title.empty()) {
    const size_t title_room = ScreenColumns - kTitleSpareColumns;
    if (TextWidth(title) + kTitleRoomAsked > title_room) title = CutToWidth(title, title_room);
    widest = std::max(widest, TextWidth(title) + kTitleMargin);
  }
  SetTitle(title);
  if (!help.empty()) widest = std::max(widest, MaxLineWidth(help) + kHelpMargin);

  height_ = std::min(listed_count_ + 2, ScreenRows - kSpareRows);
  width_ = widest + kItemMargin + (HasScrollBar() ? 1 : 0);
}

void TuiListBox::SelectFrom(size_t index) { Seek(index, 1); }

void TuiListBox::Seek(size_t index, size_t step) {
  for (size_t tried = 0; tried < listed_count_; ++tried, index += step) {
    index %= listed_count_;
    if (items_[index].IsSelectable()) {
      selection_ = index;
      return;
    }
  }
}

std::optional<size_t> TuiListBox::TakeChoice() { return std::exchange(choice_, std::nullopt); }

void TuiListBox::Choose(size_t index) {
  choice_ = index;
  chosen_index_ = static_cast<uint16_t>(index);
  NotifyOwner(&chosen_index_);
}

void TuiListBox::HandleAction(const TuiInputEvent& event) {
  if (!event.IsKey() || items_.empty()) return;
  const size_t backwards = listed_count_ - 1;
  switch (engine::KeyToActionHook(event.key)) {
    case ActionCode::Up: Seek(selection_ + backwards, backwards); break;
    case ActionCode::Down: SelectFrom(selection_ + 1); break;
    case ActionCode::Enter:
      if (items_[selection_].IsSelectable()) Choose(selection_);
      break;
    case ActionCode::PageUp:
    case ActionCode::PageDown: break;
    case ActionCode::Escape: NotifyOwner(nullptr); break;
    default: ChooseByHotKey(event.key);
  }
}

void TuiListBox::ChooseByHotKey(const platform::KeyRecord& key) {
  for (size_t tried = 0; tried < items_.size(); ++tried) {
    const size_t index = (selection_ + tried) % items_.size();
    const Item& item = items_[index];
    // A listed separator is a line, which nothing chooses.
    if (item.IsDisabled() || item.kind == MenuItemKind::ExitKey) continue;
    if (item.IsListed() && item.separator) continue;
    if (!MatchHotKey(key, item.hot_key)) continue;
    if (item.IsListed()) selection_ = index;
    Choose(index);
    return;
  }
}

void TuiListBox::ScrollToSelection() {
  first_shown_ = std::min({first_shown_, selection_, listed_count_ - ShownRows()});
  if (selection_ >= first_shown_ + ShownRows()) first_shown_ = selection_ + 1 - ShownRows();
}

void TuiListBox::Draw() {
  TuiPopup::Draw();
  ScrollToSelection();
  for (size_t line = 0; line < ShownRows(); ++line) DrawItem(first_shown_ + line, row_ + 1 + line);
  if (HasScrollBar()) DrawScrollBar();
}

void TuiListBox::DrawItem(size_t index, size_t row) const {
  const Item& item = items_[index];
  const size_t width = width_ - (HasScrollBar() ? 1 : 0);
  if (item.separator) {
    // With a scroll bar, that is drawn over the line's right end.
    DrawSeparator(column_, row, width);
    return;
  }
  uint8_t colors = index == selection_ ? kWhiteOnBlack : attribute();
  if (item.IsDisabled()) colors = kGreyOnBlack | background_;
  DrawString(column_ + 2, row, CutToWidth(item.text, width - kItemMargin), colors);
}

void TuiListBox::DrawScrollBar() const {
  const size_t column = column_ + width_ - 2;
  const size_t track = row_ + 2;
  const size_t track_end = row_ + height_ - 2;
  const size_t last_shown = first_shown_ + ShownRows() - 1;
  const size_t top = std::min(track + ShownRows() * first_shown_ / listed_count_, track_end - 1);
  const size_t bottom = std::max(track + ShownRows() * last_shown / listed_count_, top + 1);

  DrawString(column, track - 1, u"▲", attribute());
  for (size_t row = track; row < track_end; ++row) {
    DrawString(column, row, row >= top && row < bottom ? u"█" : u"░", attribute());
  }
  DrawString(column, track_end, u"▼", attribute());
}

}  // namespace tui
