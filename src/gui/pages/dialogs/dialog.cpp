#include "gui/pages/dialogs/dialog.h"

#include <algorithm>
#include <cmath>

#include "gui/core/text.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/show_page.h"

namespace gui {
namespace {

constexpr int kPadding = theme::Grid(3);
constexpr int kTitleRoom = theme::Grid(5);
constexpr int kButtonRoom = theme::Grid(3) + theme::kControlHeight;
constexpr int kButtonWidth = theme::Grid(16);
constexpr int kButtonGap = theme::Grid(1);

constexpr PropertyNode kCardStyle[] = {
    Include(look::kCard),
    {Property::DrawBorder, true},
    {Property::Border, theme::kOutline},
};

/// A dialog over another one takes its place until it closes, so that their cards do not overlap.
void HideDialogBelow(const PageNode& root) {
  PageNode* below = ShownPage();
  if (below && below != &root && below->widget_type == WidgetTypeCode::Dialog && below->view)
    below->view->SetVisible(false);
}

}  // namespace

Dialog::Dialog(std::u16string title, int width, int height, bool has_buttons)
    : root_(Make<PageNode>(WidgetTypeCode::Dialog, look::kScrim)) {
  // A box whose title is empty, such as one whose title is only known at run time, has no band.
  const int title_room = title.empty() ? 0 : kTitleRoom;
  const int card_width = width + 2 * kPadding;
  const int card_height = title_room + height + (has_buttons ? kButtonRoom : 0) + 2 * kPadding;
  const int left = (kDesignWidth - card_width) / 2;
  const int top = (kDesignHeight - card_height) / 2;
  content_ = Rect::FromSize(left + kPadding, top + kPadding + title_room, width, height);

  // The card lies behind the controls and does not hold them, so that Tab cycles through them all.
  root_->Add(WidgetTypeCode::Page, kCardStyle).Place(left, top, card_width, card_height);
  if (!title.empty()) {
    title_ = &root_->Add(WidgetTypeCode::TextLabel, look::kHeading)
                  .Place(content_.left, top + kPadding, width, kTitleRoom)
                  .SetText(std::move(title));
  }
  root_->data.on_cancel = Closer();
}

int Dialog::MeasureText(std::u16string_view text, int width) {
  const Ref<CText> sample = Make<CText>(nullptr);
  sample->font_size = ScaleY(theme::kBodySize);
  sample->GetView()->SetWidth(ScaleX(width));
  sample->GetView()->SetAutoHeight(true);
  sample->SetText(text);
  return static_cast<int>(
      std::ceil(static_cast<float>(sample->GetView()->GetHeight()) / VerticalScale));
}

PageNode& Dialog::Add(WidgetTypeCode type, PropertyList style, Rect place) {
  return root_->Add(type, style)
      .Place(content_.left + place.left, content_.top + place.top, place.Width(), place.Height());
}

PageNode& Dialog::AddText(std::u16string text, int top, int height) {
  return Add(WidgetTypeCode::TextLabel, look::kLabel,
             Rect::FromSize(0, top, content_.Width(), height))
      .SetText(std::move(text));
}

PageNode& Dialog::AddList(Rect place, std::vector<std::u16string> rows) {
  PageNode& list = Add(WidgetTypeCode::ListBox, look::kListBox, place);
  list.data.on_cancel = Closer();
  return list.AddStyle({{Property::ListFollowsRows, false}}).ShowOptions([rows = std::move(rows)] {
    return rows;
  });
}

PageNode& Dialog::AddList(Rect place, std::vector<OptionRow> rows) {
  PageNode& list = Add(WidgetTypeCode::ListBox, look::kListBox, place);
  list.data.on_cancel = Closer();
  list.AddStyle({{Property::ListFollowsRows, false}})
      .SetFormat(WidgetFormatCode::Options, [rows = std::move(rows)] { return OptionList{rows}; });
  return list.ShowValue(WidgetStyleCode::Option, [] { return WidgetValue::FromNumber(0); });
}

PageNode& Dialog::AddButtons(std::initializer_list<Button> buttons) {
  const size_t first = root_->GetChildren().size();
  const int top = content_.Height() + kButtonRoom - theme::kControlHeight;
  int left = content_.Width() + kButtonGap -
             static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap);
  for (const Button& button : buttons) {
    Add(WidgetTypeCode::Button, look::kButton,
        Rect::FromSize(left, top, kButtonWidth, theme::kControlHeight))
        .SetCaption(button.caption)
        .OnActivate([button, close = Closer()] {
          if (!button.keeps_open) close();
          if (button.handler) button.handler();
        });
    left += kButtonWidth + kButtonGap;
  }
  // The static analyser loses the closer inside the handlers and takes it for leaked.
  return *root_->GetChildren()[first];
}  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)

void Dialog::Show(const PageNode* focus) const {
  HideDialogBelow(*root_);
  ShowPage(*root_, focus);
}

void Dialog::Run(const PageNode* focus, const std::function<bool()>& done) const {
  HideDialogBelow(*root_);
  RunModalPage(*root_, focus, done);
}

std::function<void()> Dialog::Closer() const {
  return [root = WeakRef<PageNode>(root_)] {
    if (root) ClosePage(*root);
  };
}

}  // namespace gui
