#include "gui/widgets/controls/buttons/switch.h"

#include "gui/core/screen_scale.h"
#include "gui/widgets/controls/picture_properties.h"

namespace gui {
namespace {

constexpr int kCaptionFontSize = 14;
constexpr Color kPlainCaptionColour = 0xFFF2B700;

using P = Property;

constexpr struct {
  VisualState look;
  PictureProperties on;
  PictureProperties off;
} kPictureIds[] = {
    {VisualState::Normal,
     {P::OnPath, P::OnPackage, P::OnImage},
     {P::OffPath, P::OffPackage, P::OffImage}},
    {VisualState::Focused,
     {P::FocusedOnPath, P::FocusedOnPackage, P::FocusedOnImage},
     {P::FocusedOffPath, P::FocusedOffPackage, P::FocusedOffImage}},
    {VisualState::Disabled,
     {P::DisabledOnPath, P::DisabledOnPackage, P::DisabledOnImage},
     {P::DisabledOffPath, P::DisabledOffPackage, P::DisabledOffImage}},
    {VisualState::Hover,
     {P::HoverOnPath, P::HoverOnPackage, P::HoverOnImage},
     {P::HoverOffPath, P::HoverOffPackage, P::HoverOffImage}},
    {VisualState::HoverFocused,
     {P::HoverFocusedOnPath, P::HoverFocusedOnPackage, P::HoverFocusedOnImage},
     {P::HoverFocusedOffPath, P::HoverFocusedOffPackage, P::HoverFocusedOffImage}},
};

}  // namespace

CSwitch::CSwitch(CView* parent)
    : CPressableControl(parent),
      image_view_(Make<CView>(GetHostView())),
      left_caption_(Make<CText>(image_view_.get())),
      right_caption_(Make<CText>(image_view_.get())) {
  for (CText* caption : {left_caption_.get(), right_caption_.get()}) {
    caption->font_size = ScaleY(kCaptionFontSize);
    caption->horizontal_alignment = Align::Center;
    caption->multi_line = false;
    caption->GetView()->SetTextColour(kPlainCaptionColour);
  }
}

void CSwitch::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyNode& node : properties) {
    if (node.id == Property::SwitchKind) kind_ = node.value.As<SwitchKind>();
    ApplyPicture(node);
  }
  for (CText* caption : {left_caption_.get(), right_caption_.get()}) {
    caption->GetView()->SetVisible(kind_ != SwitchKind::NoCaptions);
  }
  NameHalves(u"On", u"Off");
  UpdateVisualState();
}

void CSwitch::ApplyPicture(const PropertyNode& node) {
  for (const auto& [look, on, off] : kPictureIds) {
    on.Apply(node, pictures_[look].on);
    off.Apply(node, pictures_[look].off);
  }
}

void CSwitch::ShowValue() {
  if (value_.HasValue()) on_ = value_.Number(1) != 0;
  NameHalves(u"ON", u"OFF");
  UpdateVisualState();
}

void CSwitch::NameHalves(std::u16string_view on, std::u16string_view off) {
  if (kind_ == SwitchKind::NoCaptions || !left_caption_->GetText().empty()) return;
  left_caption_->SetText(kind_ == SwitchKind::OnOff ? on : u"PWM");
  right_caption_->SetText(kind_ == SwitchKind::OnOff ? off : u"DC");
}

LookPicture CSwitch::PictureOf(VisualState look) const {
  const auto& [on, off] = pictures_[look];
  LookPicture picture = on_ ? on : off;
  if (look == VisualState::Normal) {
    if (picture.path.empty()) picture.path = off.path;
    return picture;
  }
  if (look != VisualState::Focused && !(on.IsSet() && off.IsSet())) return {};
  if (on.path.empty() || off.path.empty()) picture.path.clear();
  return picture;
}

void CSwitch::UpdateVisualState() {
  const VisualState look = greyed ? VisualState::Disabled : CurrentLook();
  // A look without pictures of its own must still show the right state.
  const LookPicture picture = PictureOf(look);
  (picture.IsSet() ? picture : PictureOf(VisualState::Normal)).ShowOn(*image_view_);

  const Color colour = appearance.text_colours[look];
  if (colour == 0 || colour == left_caption_->GetView()->GetTextColour()) return;
  left_caption_->GetView()->SetTextColour(colour);
  right_caption_->GetView()->SetTextColour(colour);
}

void CSwitch::Activate() {
  if (GetView()->IsFocusable()) Report({ControlEventCode::Activate, WidgetValue::FromNumber(!on_)});
}

void CSwitch::OnClick(const PointerEvent& event) {
  const int middle = GetView()->GetWidth() / 2;
  if (on_ ? event.x > middle : event.x < middle) CPressableControl::OnClick(event);
}

void CSwitch::OnEnter(const PointerEvent& event) {
  if (!IsOperable() || hovered_) return;
  CPressableControl::OnEnter(event);
  ReportAction({ControlEventCode::PointerEntered, WidgetValue::FromNumber(0)});
}

void CSwitch::OnLeave(const PointerEvent& event) {
  CPressableControl::OnLeave(event);
  if (IsOperable()) ReportAction({ControlEventCode::PointerLeft, WidgetValue::FromNumber(1)});
}

void CSwitch::OnWidthChanged() {
  FitHostWidth({image_view_});
  const int half = image_view_->GetWidth() / 2;
  left_caption_->GetView()->SetWidth(half);
  right_caption_->GetView()->SetWidth(half);
  right_caption_->GetView()->SetX(half);
}

void CSwitch::OnHeightChanged() {
  FitHostHeight({image_view_, left_caption_->GetView(), right_caption_->GetView()});
}

}  // namespace gui
