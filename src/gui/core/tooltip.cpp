#include "gui/core/tooltip.h"

#include "gui/core/screen_scale.h"

namespace gui {
namespace {

constexpr int kPadding = 8;
constexpr int kFontSize = 12;
constexpr int kTextWidth = 520;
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

void CTooltip::SetText(std::u16string_view text, int wrap_width) {
  const int text_width = wrap_width > 0 ? wrap_width : kTextWidth;
  CView& text_view = *text_->GetView();
  text_view.SetWidth(text_width);
  int widest_line = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(u'\n', start), text.size());
    text_->SetText(text.substr(start, end - start));
    widest_line = std::max(widest_line, text_->GetTextWidth());
    start = end + 1;
  }
  text_->SetText(text);
  const int width = std::min(widest_line, text_width);
  GetView()->SetSize(width + 2 * kPadding, text_view.GetHeight() + 2 * kPadding);
}

void CTooltip::SetColours(Color box, Color text) {
  GetView()->SetBackgroundColour(box);
  text_->GetView()->SetTextColour(text);
}

void CTooltip::OnWidthChanged() {
  text_->GetView()->SetWidth(GetView()->GetWidth() - 2 * kPadding);
}

}  // namespace gui
