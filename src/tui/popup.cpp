#include "tui/popup.h"

#include <algorithm>

#include "engine/hooks.h"
#include "tui/drawing.h"
#include "tui/text.h"

namespace tui {
namespace {

constexpr size_t kTitleBoxRows = 2;
/// What is left beside a window that was too wide for the screen.
constexpr size_t kOversizeMargin = 10;
/// The frame and a blank on each side of a caption.
constexpr size_t kCaptionMargin = 4;
constexpr std::u16string_view kEllipsis = u"...";
/// A help line wider than the inside of the frame keeps this much less than the window.
constexpr size_t kHelpCutMargin = 5;

}  // namespace

TuiPopup::TuiPopup(Layout layout) : layout_(layout) {
  const platform::ColorScheme scheme = engine::GetColorSchemeHook();
  SetAttributes(scheme.popup_foreground, scheme.popup_background);
}

TuiPopup::~TuiPopup() { RestoreScreenBuffer(std::move(saved_screen_)); }

void TuiPopup::SetHelp(std::u16string_view help) {
  help_.clear();
  for (std::u16string_view line : SplitLines(help)) help_.emplace_back(line);
}

void TuiPopup::Erase() {
  if (!saved_screen_) return;
  ActiveScreen() = *saved_screen_;
  MarkAllRowsDirty();
}

bool TuiPopup::FitsScreen() const { return RowsAbove() + height_ + RowsBelow() < ScreenRows; }

size_t TuiPopup::RowsAbove() const {
  return layout_ == Layout::Boxed && !title_.empty() ? kTitleBoxRows : 0;
}

size_t TuiPopup::RowsBelow() const { return help_.empty() ? 0 : help_.size() + 1; }

void TuiPopup::Center() {
  if (width_ >= ScreenColumns) width_ = ScreenColumns - kOversizeMargin;
  column_ = (ScreenColumns - width_) / 2;
  row_ = (ScreenRows - std::min(height_, ScreenRows)) / 2;
  if (FitsScreen()) row_ = std::clamp(row_, RowsAbove(), ScreenRows - 1 - RowsBelow() - height_);
}

void TuiPopup::Draw() {
  Center();
  if (layout_ == Layout::Boxed) {
    DrawBoxed();
  } else {
    DrawWindow(column_, row_, width_, height_, attribute(), {.frame = true, .shadow = true});
    DrawCaption(row_, title_);
  }
  MarkDirtyRows(row_ - RowsAbove(), row_ + height_ + RowsBelow());
}

void TuiPopup::DrawBoxed() const {
  // A box for the title above the window and one for the help below it, in one outer frame.
  const size_t top = row_ - RowsAbove();
  const size_t rows = RowsAbove() + height_ + RowsBelow();
  ClearScreenRect(column_, top, width_, rows, attribute());
  if (!title_.empty()) DrawBox(column_, row_ - kTitleBoxRows, width_, kTitleBoxRows + 1);
  if (!help_.empty()) DrawBox(column_, row_ + height_ - 1, width_, RowsBelow() + 1);
  DrawBox(column_, top, width_, rows);
  DrawCaption(row_ - 1, title_);
  for (size_t line = 0; line < help_.size(); ++line) DrawHelpLine(row_ + height_ + line, line);
}

void TuiPopup::DrawHelpLine(size_t row, size_t line) const {
  const std::u16string_view text = help_[line];
  if (TextWidth(text) + 2 <= width_) return DrawCaption(row, text);
  const size_t room = width_ - std::min(width_, kHelpCutMargin);
  DrawCaption(row, std::u16string(CutToWidth(text, room)) + std::u16string(kEllipsis));
}

void TuiPopup::DrawCaption(size_t row, std::u16string_view text) const {
  if (text.empty()) return;
  const size_t room = width_ - std::min(width_, kCaptionMargin);
  std::u16string caption = u" ";
  if (TextWidth(text) > room) {
    caption += CutToWidth(text, room - std::min(room, kEllipsis.size()));
    caption += kEllipsis;
  } else {
    caption += text;
  }
  caption += u' ';
  DrawAlignedString(0, ScreenColumns, row, Alignment::Center, caption, kKeepAttribute);
}

}  // namespace tui
