#include "gui/widgets/controls/lists/list_row.h"

namespace gui {

CListRow::CListRow(CView* parent, int width) : CTextLabel(parent) {
  caption_->right_extra = kTextIndent;
  caption_->GetView()->SetTextColour(kWhite);
  GetView()->SetWidth(width);
  GetView()->SetOwnSurface(false);
  SetFocusable(true);
}

void CListRow::SetHighlighted(bool highlighted) {
  focused_ = highlighted;
  UpdateVisualState();
}

void CListRow::ApplyProperties(PropertyList properties) {
  CTextLabel::ApplyProperties(properties);
  caption_->GetView()->SetAutoHeight(true);
}

void CListRow::Activate() {
  // A copy, because the action may rebuild the list.
  if (const auto action = action_) action();
}

void CListRow::OnClick(const PointerEvent&) {
  if (IsOperable()) Activate();
}

}  // namespace gui
