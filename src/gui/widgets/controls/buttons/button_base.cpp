#include "gui/widgets/controls/buttons/button_base.h"

#include <algorithm>

#include "gui/core/screen_scale.h"
#include "gui/widgets/text_label.h"
#include "gui/widgets/theme.h"
#include "gui/widgets/value_text.h"

namespace gui {
namespace {

constexpr int kEdgeInset = 2;
constexpr int kIconGap = 5;
constexpr int kWrappedCaptionPadding = 4;
constexpr uint8_t kMarkedBackgroundAlpha = 0x14;

}  // namespace

CButtonBase::CButtonBase(CView* parent)
    : CResponsiveControl(parent),
      caption_box_(Make<CView>(GetHostView())),
      icon_view_(Make<CView>(GetHostView())),
      caption_(Make<CText>(caption_box_.get())) {
  caption_->font_size = ScaleY(CTextLabel::kDefaultFontSize);
  caption_->horizontal_alignment = Align::Center;
  CView& caption = *caption_->GetView();
  caption.SetTextColour(Appearance::kPlainText);
  caption.SetAutoSize(true);
  caption.SetAutoHeight(true);
  SetFocusable(true);
}

void CButtonBase::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyNode& node : properties) ApplyProperty(node);
  appearance.ApplyFontTo(*caption_);

  const CView& view = *GetView();
  CView& caption = *caption_->GetView();
  // What the views show now is the normal look's, unless another look is on.
  if (ButtonLook() == VisualState::Normal) {
    if (appearance.backgrounds.normal == 0)
      appearance.backgrounds.normal = view.GetBackgroundColour();
    if (caption_background_ == 0) caption_background_ = caption.GetBackgroundColour();
  }
  caption_box_alpha_ = caption_box_->GetAlpha();
  // A centred caption's x depends on its width, so only a set x narrows it.
  int caption_x = 0;
  for (const auto& [id, value] : properties) {
    if (id == Property::TextX) caption_x = value.Int();
  }
  caption.SetSize(view.GetWidth() - caption_x, view.GetHeight());
  if (!caption_->GetText().empty()) SetCaption(std::u16string(caption_->GetText()));
}

void CButtonBase::ApplyProperty(const PropertyNode& node) {
  CView& caption = *caption_->GetView();
  const PropertyValue& value = node.value;
  switch (node.id) {
    case Property::TextAlign: caption.SetHAlign(value.As<Align>()); break;
    case Property::TextVAlign: caption.SetVAlign(value.As<Align>()); break;
    case Property::AutoSize: caption.SetAutoSize(value.Flag()); break;
    case Property::TextX:
      caption.SetHMargin(value.Int());
      caption.SetX(value.Int());
      break;
    case Property::SizeToCaption: size_to_caption_ = value.Flag(); break;
    case Property::IconSize: icon_view_->SetSize(value.Int(), value.Int()); break;
    case Property::NominalWidth:
      nominal_width_ = value.Int();
      GetView()->SetWidth(nominal_width_);
      break;
    case Property::ButtonLayout: layout_ = value.As<ButtonLayoutKind>(); break;
    case Property::CaptionBackground: caption_background_ = value.Colour(); break;
    case Property::FocusedCaptionBackground: focused_caption_background_ = value.Colour(); break;
    default: break;
  }
}

void CButtonBase::ShowValue() {
  if (const auto text = FormatValueText(value_, style_)) SetCaption(*text);
}

void CButtonBase::SetCaption(std::u16string_view text) {
  switch (layout_) {
    case ButtonLayoutKind::IconLeft:
    case ButtonLayoutKind::IconRight: return LayOutIconBeside(text);
    case ButtonLayoutKind::IconAbove: return LayOutIconAbove(text);
    default: return LayOutCaptionOnly(text);
  }
}

void CButtonBase::LayOutCaptionOnly(std::u16string_view text) {
  CView& view = *GetView();
  CView& caption = *caption_->GetView();
  if (size_to_caption_) {
    caption_box_->SetWidth(nominal_width_);
    caption.SetWidth(nominal_width_);
  }
  caption_->SetText(text);
  if (size_to_caption_) {
    view.SetWidth(caption.GetWidth());
  } else if (view.IsAutoHeight() && caption.GetHeight() > view.GetHeight()) {
    view.SetHeight(caption.GetHeight() + kWrappedCaptionPadding);
  }
}

void CButtonBase::LayOutIconBeside(std::u16string_view text) {
  CView& view = *GetView();
  CView& caption = *caption_->GetView();
  const int gap = std::max(kIconGap, ScaledSpacing().horizontal_gap);
  const int icon_room = icon_view_->GetWidth() + gap;
  const int text_room = size_to_caption_ ? nominal_width_ : view.GetWidth() - icon_room;
  caption_box_->SetWidth(text_room);
  caption.SetWidth(text_room);
  caption_->SetText(text);
  if (!HasIcon()) return view.SetWidth(caption.GetWidth());

  if (size_to_caption_) view.SetWidth(icon_room + caption.GetWidth() + 2 * kEdgeInset);
  caption_box_->SetWidth(caption.GetWidth());
  const bool icon_first = layout_ == ButtonLayoutKind::IconLeft;
  caption_box_->SetX(icon_first ? icon_room : kEdgeInset);
  icon_view_->SetX(icon_first ? kEdgeInset : caption_box_->GetWidth() + gap);

  const int middle = view.GetHeight() / 2;
  caption.SetY(middle - caption.GetHeight() / 2);
  if (icon_view_->GetHeight() < view.GetHeight()) {
    icon_view_->SetY(middle - icon_view_->GetHeight() / 2);
  }
}

void CButtonBase::LayOutIconAbove(std::u16string_view text) {
  CView& caption = *caption_->GetView();
  caption.SetWidth(nominal_width_);
  caption_->SetText(text);
  if (!HasIcon()) return;

  const int middle = nominal_width_ / 2;
  // The gap lies above the icon, below the caption and between the two.
  const int gap = ScaledSpacing().vertical_gap;
  const int caption_top = icon_view_->GetHeight() + 2 * gap;
  GetView()->SetSize(nominal_width_, caption_top + caption.GetHeight() + gap);
  icon_view_->SetPosition(middle - icon_view_->GetWidth() / 2, gap);
  caption_box_->SetPosition(0, caption_top);
  caption_box_->SetHeight(caption.GetHeight());
  caption.SetPosition(middle - caption.GetWidth() / 2, 0);
}

bool CButtonBase::HasIcon() const {
  const PerLook<LookPicture>& icons = appearance.icons;
  return icons.normal.IsSet() || icons.focused.IsSet() || icons.disabled.IsSet() ||
         icons.hover.IsSet() || icons.hover_focused.IsSet();
}

bool CButtonBase::IsOnlyMarked() const {
  return marked_ && !greyed && CurrentLook() == VisualState::Normal;
}

VisualState CButtonBase::ButtonLook() const {
  if (greyed) return VisualState::Disabled;
  return IsOnlyMarked() ? VisualState::Focused : CurrentLook();
}

void CButtonBase::UpdateVisualState() {
  CControl::UpdateVisualState();
  const VisualState look = ButtonLook();
  UseSurface(look);
  UseCaptionLook(look);
  if (!IsOnlyMarked()) {
    caption_box_->SetAlpha(BorrowsNormalPicture(look) ? theme::kDisabledPictureAlpha
                                                      : caption_box_alpha_);
  }
  if (layout_ != ButtonLayoutKind::CaptionOnly) appearance.icons[look].ShowOn(*icon_view_);
}

bool CButtonBase::BorrowsNormalPicture(VisualState look) const {
  return look == VisualState::Disabled && !appearance.images.disabled.IsSet() &&
         appearance.images.normal.IsSet();
}

void CButtonBase::UseSurface(VisualState look) {
  const LookPicture& picture =
      BorrowsNormalPicture(look) ? appearance.images.normal : appearance.images[look];
  if (picture.IsSet()) return picture.ShowOn(*caption_box_);
  const bool normal = look == VisualState::Normal;
  if (normal) caption_box_->SetShowImage(false);

  Color background = appearance.backgrounds[look];
  if (background == 0 && !normal) return;
  if (IsOnlyMarked()) background = WithAlpha(background, kMarkedBackgroundAlpha);
  if (background != GetView()->GetBackgroundColour()) GetView()->SetBackgroundColour(background);
}

void CButtonBase::UseCaptionLook(VisualState look) {
  CView& caption = *caption_->GetView();
  const Color text = IsOnlyMarked() ? appearance.marked_text_colour : appearance.text_colours[look];
  if (text != 0 && text != caption.GetTextColour()) caption.SetTextColour(text);

  if (look == VisualState::Disabled) return;
  const bool focused = look == VisualState::Focused || look == VisualState::HoverFocused;
  const Color background = focused ? focused_caption_background_ : caption_background_;
  if (focused && background == 0) return;
  if (background != caption.GetBackgroundColour()) caption.SetBackgroundColour(background);
}

void CButtonBase::OnWidthChanged() { FitHostWidth({caption_box_}); }

void CButtonBase::OnHeightChanged() { FitHostHeight({caption_box_}); }

void CButtonBase::OnMarkChanged() {
  CControl::OnMarkChanged();
  UpdateVisualState();
}

}  // namespace gui
