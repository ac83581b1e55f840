#include "gui/widgets/controls/pictures/captioned_image.h"

#include "gui/core/screen_scale.h"

namespace gui {
namespace {

constexpr int kDefaultFontSize = 9;
/// A centred caption is centred in a width that is this much smaller than the picture's.
constexpr int kRightAllowance = 3;

}  // namespace

CCaptionedImage::CCaptionedImage(CView* parent)
    : CImageControl(parent), caption_(Make<CText>(GetContentView())) {
  caption_->font_size = ScaleY(kDefaultFontSize);
  caption_->horizontal_alignment = Align::Center;
  caption_->GetView()->SetAutoSize(true);
  caption_->GetView()->SetTextColour(kWhite);
}

void CCaptionedImage::ApplyProperties(PropertyList properties) {
  CImageControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == Property::CaptionX) caption_position_.x = value.Int();
    if (id == Property::CaptionY) caption_position_.y = value.Int();
  }
  appearance.ApplyFontTo(*caption_);
  if (appearance.backgrounds.normal != 0) {
    caption_->GetView()->SetBackgroundColour(appearance.backgrounds.normal);
  }
}

void CCaptionedImage::ShowValue() {
  if (!value_.HasValue()) return;
  caption_->SetText(value_.Text());
  CView& caption = *caption_->GetView();
  if (caption_position_ == kCentred) {
    caption.SetPosition((host_->GetWidth() - kRightAllowance) / 2 - caption.GetWidth() / 2,
                        host_->GetHeight() / 2 - caption.GetHeight() / 2);
  } else {
    caption.SetPosition(caption_position_.x, caption_position_.y);
  }
}

}  // namespace gui
