#include "gui/core/tooltip.h"

#include "gui/core/screen_scale.h"

namespace gui {
namespace {

constexpr int kPadding = 3;
constexpr int kFontSize = 12;
constexpr int kTextWidth = 300;
constexpr int kInitialSide = 100;

}  // namespace

CTooltip::CTooltip(CView* parent) : CWidget(parent), text_(Make<CText>(GetView())) {
  text_->font_size = ScaleY(kFontSize);
  text_->GetView()->SetTextColour(kBlack);
  text_->GetView()->SetAutoHeight(true);
  text_->GetView()->SetPosition(kPadding, kPadding);
  GetView()->SetSize(kInitialSide, kInitialSide);
  GetView()->SetBackgroundColour(kWhite);
  GetView()->SetVisible(false);
}

void CTooltip::SetText(std::u16string_view text) {
  CView& text_view = *text_->GetView();
  text_view.SetWidth(kTextWidth);
  text_->SetText(text);
  const int width = std::min(text_->GetTextWidth(), kTextWidth);
  GetView()->SetSize(width + 2 * kPadding, text_view.GetHeight() + 2 * kPadding);
}

void CTooltip::OnWidthChanged() {
  text_->GetView()->SetWidth(GetView()->GetWidth() - 2 * kPadding);
}

}  // namespace gui
