#include "gui/widgets/text_label.h"

#include "gui/core/screen_scale.h"
#include "gui/widgets/value_text.h"

namespace gui {

CTextLabel::CTextLabel(CView* parent)
    : CResponsiveControl(parent), caption_(Make<CText>(GetHostView())) {
  caption_->font_size = ScaleY(kDefaultFontSize);
  caption_->vertical_alignment = Align::Start;
  CView& caption = *caption_->GetView();
  caption.SetAutoHeight(true);
  caption.SetWidth(kDefaultCaptionWidth);
  caption.SetTextColour(Appearance::kPlainText);
}

void CTextLabel::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == Property::TextAlign) caption_->horizontal_alignment = value.As<Align>();
    if (id == Property::TextVAlign) caption_->vertical_alignment = value.As<Align>();
    if (id == Property::FixedHeight) fixed_height_ = value.Int();
  }
  appearance.ApplyFontTo(*caption_);

  const CView& view = *GetView();
  CView& caption = *caption_->GetView();
  if (Color& background = appearance.backgrounds.normal; background != 0) {
    caption.SetBackgroundColour(background);
  } else {
    background = view.GetBackgroundColour();
  }
  caption.SetAutoHeight(view.IsAutoHeight());
  caption.SetAutoWidth(view.IsAutoWidth());
  if (!caption.IsAutoHeight()) fixed_height_ = view.GetHeight();
}

void CTextLabel::ShowValue() {
  if (value_.HasValue()) {
    const std::u16string text = FormatValueText(value_, style_).value_or(u"");
    CView& caption = *caption_->GetView();
    if (!text.empty() && fixed_height_ != 0 && !caption.IsAutoHeight() &&
        caption.GetHeight() != fixed_height_) {
      GetView()->SetHeight(fixed_height_);
    }
    caption_->SetText(text);
  }
  FollowCaption();
}

void CTextLabel::FollowCaption() {
  CView& view = *GetView();
  CView& caption = *caption_->GetView();
  const bool empty = caption_->GetText().empty();
  if (caption.IsAutoHeight()) {
    const bool outgrown = caption.GetHeight() > fixed_height_;
    const int height = outgrown ? caption.GetHeight() + 2 * host_inset_y_ : fixed_height_;
    if (view.GetHeight() != (empty ? 0 : height)) view.SetHeight(empty ? 0 : height);
    const int spare = outgrown ? 0 : fixed_height_ - caption.GetHeight();
    if (caption_->vertical_alignment == Align::Center) caption.SetY(spare / 2);
    if (caption_->vertical_alignment == Align::End) caption.SetY(spare);
  }
  if (caption.IsAutoWidth()) view.SetWidth(empty ? 0 : caption.GetWidth() + 2 * host_inset_x_);
}

void CTextLabel::OnClick(const PointerEvent&) {
  if (!IsOperable()) return;
  UpdateVisualState();
  Report({ControlEventCode::LabelClicked});
}

}  // namespace gui
