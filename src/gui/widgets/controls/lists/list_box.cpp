#include "gui/widgets/controls/lists/list_box.h"

#include <algorithm>

#include "gui/core/input_manager.h"
#include "gui/widgets/controls/lists/modal_choice.h"
#include "gui/widgets/controls/lists/option_markers.h"
#include "gui/widgets/layouts/linear_layout.h"

namespace gui {
namespace {

/// Between the rows and the edges of the list's view.
constexpr int kPaddingX = 2;
constexpr int kPaddingY = 4;

constexpr VisualState kRowLooks[] = {VisualState::Normal, VisualState::Focused, VisualState::Hover,
                                     VisualState::HoverFocused};

}  // namespace

CListBox::CListBox(CView* parent)
    : CControl(parent),
      scroll_view_(Make<CScrollView>(GetHostView(), DragAxes::Vertical)),
      content_(Make<CView>(scroll_view_->GetView())) {
  content_->SetAutoHeight(true);
  content_->SetLayout(Make<CLinearLayout>(Orientation::Vertical));
  scroll_view_->SetContent(content_);
  scroll_view_->GetView()->SetPosition(kPaddingX, kPaddingY);

  GetView()->SetGlow(true);
  GetView()->SetOutline(true);
  GetView()->SetFill(true);
  border_colour_ = kWhite;
  fill_colour_ = kBlack;
}

void CListBox::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyNode& node : properties) {
    switch (node.id) {
      case Property::Height: styled_height_ = node.value.Int(); break;
      case Property::ListFollowsRows: follows_rows_ = node.value.Flag(); break;
      case Property::CancelOnOutsideClick: cancel_on_outside_click_ = node.value.Flag(); break;
      default: ApplyListColour(node);
    }
  }
}

void CListBox::ApplyListColour(const PropertyNode& node) {
  const Color colour = node.value.Colour();
  switch (node.id) {
    case Property::ListTextColour: appearance.text_colours.normal = colour; break;
    case Property::ListBackground: appearance.backgrounds.normal = colour; break;
    case Property::ListFocusedTextColour: appearance.text_colours.focused = colour; break;
    case Property::ListFocusedBackground: appearance.backgrounds.focused = colour; break;
    case Property::ListHoverTextColour: appearance.text_colours.hover = colour; break;
    case Property::ListHoverBackground: appearance.backgrounds.hover = colour; break;
    case Property::RowTextColour: row_text_colours_.normal = colour; break;
    case Property::RowBackground: row_backgrounds_.normal = colour; break;
    case Property::RowFocusedTextColour: row_text_colours_.focused = colour; break;
    case Property::RowFocusedBackground: row_backgrounds_.focused = colour; break;
    case Property::RowHoverTextColour: row_text_colours_.hover = colour; break;
    case Property::RowHoverBackground: row_backgrounds_.hover = colour; break;
    case Property::RowHoverFocusedTextColour: row_text_colours_.hover_focused = colour; break;
    case Property::RowHoverFocusedBackground: row_backgrounds_.hover_focused = colour; break;
    default: break;
  }
}

const OptionList* CListBox::GetOptions() const {
  return format_ == WidgetFormatCode::Options ? std::get_if<OptionList>(&list_data_) : nullptr;
}

int CListBox::RowCount() const {
  const OptionList* list = GetOptions();
  return list ? static_cast<int>(list->options.size()) - HasTrailingMarker(*list) : 0;
}

bool CListBox::EndsInMarker() const {
  const OptionList* list = GetOptions();
  return list && HasTrailingMarker(*list);
}

int CListBox::VisibleRows() const { return std::min(RowCount(), kMaxVisibleRows); }

bool CListBox::IsChoosable(int index) const {
  return index >= 0 && index < RowCount() && !GetOptions()->options[index].disabled;
}

std::optional<int> CListBox::FindChoosable(int index, int step) const {
  for (; index >= 0 && index < RowCount(); index += step) {
    if (IsChoosable(index)) return index;
  }
  return std::nullopt;
}

void CListBox::SetListData(ListData data) {
  CControl::SetListData(std::move(data));
  highlighted_ = std::max(0, std::min(highlighted_, RowCount() - 1));
  rows_outdated_ = true;
  if (GetView()->IsVisible()) UpdateRows();
}

void CListBox::SetState(ControlState state) {
  CControl::SetState(state);
  if (state == ControlState::Hidden) return;
  UpdateRows();
  for (size_t i = 0; i < rows_.size(); ++i) {
    const bool disabled = i < static_cast<size_t>(RowCount()) && !IsChoosable(static_cast<int>(i));
    const ControlState row_state = disabled ? ControlState::Disabled : state;
    if (rows_[i]->GetState() != row_state) rows_[i]->SetState(row_state);
  }
}

void CListBox::ShowValue() {
  if (!value_.HasValue() || style_ != WidgetStyleCode::Option) return;
  chosen_ = static_cast<int>(value_.Number(sizeof(uint16_t)));
  if (chosen_ >= RowCount()) return;
  LightRow(false);
  highlighted_ = FindChoosable(chosen_, +1).value_or(FindChoosable(chosen_, -1).value_or(chosen_));
  LightRow(focused_);
  ScrollToHighlight();
  FinishScrolling();
}

void CListBox::UpdateRows() {
  if (!std::exchange(rows_outdated_, false)) return;
  const auto count = static_cast<size_t>(RowCount());
  {
    // The rows are arranged once, when all are there and filled, not again for each one.
    const CView::LayoutBatch batch(content_.get());
    for (; rows_.size() > count; rows_.pop_back()) rows_.back()->GetView()->RemoveFromParent();
    while (rows_.size() < count) AddRow();
    for (size_t i = 0; i < count; ++i) FillRow(*rows_[i], GetOptions()->options[i]);
  }
  content_->AutoSize();
  LightRow(focused_);
  FitHeightToRows();
}

void CListBox::AddRow() {
  Ref<CListRow> row = Make<CListRow>(content_.get(), content_->GetWidth());
  row->GetCaption().left_extra = CListRow::kTextIndent;
  row->GetCaption().right_extra = 2 * CListRow::kTextIndent;
  row->GetCaption().vertical_alignment = Align::Center;
  row->SetAction([this, index = static_cast<int>(rows_.size())] { OnRowActivated(index); });
  rows_.push_back(std::move(row));
}

void CListBox::FillRow(CListRow& row, const OptionRow& option) const {
  row.appearance.text_colours = appearance.text_colours;
  row.appearance.backgrounds = appearance.backgrounds;
  for (const VisualState look : kRowLooks) {
    if (row_text_colours_[look] != 0) row.appearance.text_colours[look] = row_text_colours_[look];
    if (row_backgrounds_[look] != 0) row.appearance.backgrounds[look] = row_backgrounds_[look];
  }
  appearance.ApplyFontTo(row.GetCaption());

  std::u16string_view text = option.text;
  if (const auto marker = ParseColourMarker(text)) {
    text = marker->text;
    // A marker without text is no colouring either.
    if (!text.empty()) {
      row.appearance.text_colours.normal = marker->text_colour;
      row.appearance.backgrounds.normal = marker->background;
    }
  }
  row.SetStyleCode(option.style);
  row.SetValueText(WidgetValue::FromText(text));
  row.SetHighlighted(false);
  const ControlState state = option.disabled ? ControlState::Disabled : GetState();
  if (state != ControlState::Hidden && row.GetState() != state) row.SetState(state);
}

void CListBox::FitHeightToRows() {
  int height = styled_height_;
  if (follows_rows_ && !rows_.empty()) {
    const size_t visible = std::min<size_t>(rows_.size(), kMaxVisibleRows);
    height = rows_[visible - 1]->GetView()->GetFrame().bottom;
  }
  GetView()->SetHeight(height + 2 * kPaddingY);
}

void CListBox::LightRow(bool lit) {
  if (!lit) {
    if (static_cast<size_t>(lit_) < rows_.size()) rows_[lit_]->SetHighlighted(false);
    lit_ = -1;
  } else if (static_cast<size_t>(highlighted_) < rows_.size()) {
    if (lit_ != highlighted_) LightRow(false);
    rows_[highlighted_]->SetHighlighted(true);
    lit_ = highlighted_;
  }
}

void CListBox::Highlight(int index) {
  if (rows_.empty()) return;
  LightRow(false);
  highlighted_ = std::clamp(index, 0, static_cast<int>(rows_.size()) - 1);
  LightRow(true);
  ScrollToHighlight();
}

void CListBox::HighlightChoosable(int index, int step) {
  index = std::clamp(index, 0, std::max(RowCount() - 1, 0));
  std::optional<int> row = FindChoosable(index, step);
  if (!row) row = FindChoosable(index, -step);
  if (row) Highlight(*row);
}

void CListBox::ShowChosenRow() {
  UpdateRows();
  FinishScrolling();
  HighlightChoosable(chosen_ < RowCount() ? chosen_ : 0, +1);
  FinishScrolling();
}

void CListBox::ScrollToHighlight() {
  if (static_cast<size_t>(highlighted_) >= rows_.size()) return;
  const bool above = IsAboveViewport(highlighted_);
  if (!above && !IsBelowViewport(highlighted_)) return;
  scroll_view_->StopFling();
  ScrollChildIntoView(content_, rows_[highlighted_]->GetView(), scroll_view_->GetView(), 0,
                      Orientation::Vertical, above ? ScrollAlignment::Start : ScrollAlignment::End);
}

bool CListBox::IsAboveViewport(int index) const {
  return rows_[index]->GetView()->GetRect().top < scroll_view_->GetView()->GetRect().top;
}

bool CListBox::IsBelowViewport(int index) const {
  return rows_[index]->GetView()->GetRect().bottom > scroll_view_->GetView()->GetRect().bottom;
}

bool CListBox::OnEvent(ActionCode action) {
  switch (action) {
    case ActionCode::Next: return CControl::OnEvent(action);
    case ActionCode::Enter:
      if (RowCount() > 0) OnRowActivated(highlighted_);
      return true;
    case ActionCode::Plus: StepChoice(+1); return true;
    case ActionCode::Minus: StepChoice(-1); return true;
    case ActionCode::Escape: {
      const Ref<CListBox> alive = this;
      ReportCancel();
      ShowChosenLook();
      return true;
    }
    default: return Navigate(action);
  }
}

bool CListBox::Navigate(ActionCode action) {
  UpdateRows();
  FinishScrolling();
  switch (action) {
    case ActionCode::Up:
      if (const auto row = FindChoosable(highlighted_ - 1, -1)) Highlight(*row);
      return true;
    case ActionCode::Down:
      if (const auto row = FindChoosable(highlighted_ + 1, +1)) Highlight(*row);
      return true;
    case ActionCode::PageUp: PageUp(); return true;
    case ActionCode::PageDown: PageDown(); return true;
    case ActionCode::Home: HighlightChoosable(0, +1); return true;
    case ActionCode::End: HighlightChoosable(RowCount() - 1, -1); return true;
    default: return false;
  }
}

// The page keys leave a list that ends in a marker alone: all its rows are in sight anyway.
void CListBox::PageUp() {
  if (EndsInMarker()) return;
  for (int index = highlighted_; index >= 0 && index < static_cast<int>(rows_.size()); --index) {
    if (IsAboveViewport(index)) return HighlightChoosable(index - (VisibleRows() - 1), -1);
  }
}

void CListBox::PageDown() {
  if (EndsInMarker()) return;
  for (int index = highlighted_; index < static_cast<int>(rows_.size()); ++index) {
    if (IsBelowViewport(index)) return HighlightChoosable(index + (VisibleRows() - 1), +1);
  }
}

void CListBox::ShowChosenLook() {
  if (rows_.empty() || static_cast<size_t>(chosen_) >= rows_.size()) return;
  LightRow(false);
  rows_[chosen_]->SetHighlighted(true);
  lit_ = chosen_;
}

void CListBox::StepChoice(int step) {
  const int count = RowCount();
  for (int tries = 0, row = highlighted_; tries < count; ++tries) {
    row = (row + step + count) % count;
    if (!IsChoosable(row)) continue;
    LightRow(false);
    chosen_ = highlighted_ = row;
    LightRow(focused_);
    ScrollToHighlight();
    return Choose(chosen_);
  }
}

void CListBox::OnRowActivated(int index) {
  if (GetView()->IsFocusable()) Choose(index);
}

void CListBox::Choose(int index) {
  if (!HasCallback() || !IsChoosable(index)) return;
  ModalChoice.index = index;
  if (!ModalChoice.running) return ReportChoice(index);
  ModalChoice.made = true;
  CInputManager::Instance().StopModalLoop();
}

void CListBox::ReportChoice(int index) {
  if (!HasCallback() || !IsOperable()) return;
  Report({ControlEventCode::Activate, WidgetValue::FromNumber(index)});
}

void CListBox::ReportCancel() {
  if (GetView()->IsFocusable()) Report({ControlEventCode::Cancel});
}

void CListBox::OnDrop(const PointerEvent& event) {
  if (cancel_on_outside_click_ && !IsWithin(event.target, GetView())) ReportCancel();
}

void CListBox::OnFocusIn() {
  CControl::OnFocusIn();
  LightRow(true);
}

void CListBox::OnFocusOut() {
  CControl::OnFocusOut();
  LightRow(false);
}

void CListBox::OnWidthChanged() {
  CFramedWidget::OnWidthChanged();
  const int width = host_->GetWidth() - 2 * kPaddingX;
  content_->SetWidth(width);
  scroll_view_->GetView()->SetWidth(width);
  for (CListRow* row : rows_) row->GetView()->SetWidth(width);
}

void CListBox::OnHeightChanged() {
  CFramedWidget::OnHeightChanged();
  scroll_view_->GetView()->SetHeight(std::max(0, host_->GetHeight() - 2 * kPaddingY));
}

}  // namespace gui
