/*
 * Paints a dial's ticks and numbers, and turns two needle pictures over it to the current value.
 * ShowValue maps the value linearly onto the angles from start to end and sets both needles and
 * the label; Paint draws the ticks over the same sweep, so the needles and the numbers agree.
 * ApplyProperties calls ShowValue last, because new angles move the needles even when the value
 * stays.
 */
#include "gui/widgets/controls/gauges/scale.h"

#include "gui/widgets/value_text.h"

namespace gui {
namespace {

constexpr int kFullScale = 900;
constexpr Point kPivot = {100, 100};
constexpr int kQuarterTurn = 90;
constexpr int kFullTurn = 360;

constexpr int kTickStep = 6;
constexpr int kMajorInterval = 30;
constexpr float kRadiusFactor = 0.8f;
constexpr int kNumberFontSize = 10;
constexpr int kNumberDistance = 20;
constexpr float kLabelPosition = 0.57f;

struct TickShape {
  float width;
  float length;
};
constexpr TickShape kMajorTick = {3, 8};
constexpr TickShape kMinorTick = {2, 5};

}  // namespace

CScale::CScale(CView* parent)
    : CControl(parent),
      layer_a_(Make<CView>(GetHostView())),
      layer_b_(Make<CView>(GetHostView())),
      label_(Make<CText>(GetHostView())) {
  layer_a_->SetPivot(kPivot);
  layer_b_->SetPivot(kPivot);
  label_->GetView()->SetAutoSize(true);
  label_->GetView()->SetTextColour(Appearance::kPlainText);
  label_->GetView()->SetHAlign(Align::Center);
}

void CScale::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    switch (id) {
      case Property::DialFacePath: LookPicture{value.Path()}.ShowOn(*GetView()); break;
      case Property::DialLayerAPath: LookPicture{value.Path()}.ShowOn(*layer_a_); break;
      case Property::DialLayerBPath: LookPicture{value.Path()}.ShowOn(*layer_b_); break;
      case Property::DialStartAngle: start_angle_ = value.Int(); break;
      case Property::DialEndAngle: end_angle_ = value.Int(); break;
      case Property::HighlightColour: major_tick_colour_ = value.Colour(); break;
      default: break;
    }
  }
  label_->GetView()->SetTextColour(appearance.text_colours.normal);
  ShowValue();
}

void CScale::ShowValue() {
  const auto number = static_cast<int>(value_.Number(sizeof(uint16_t)));
  // The extra quarter turn is there because the pictures point up while angles count from three
  // o'clock. From 135 to 405, a value of 450 gives 270 * 450 / 900 + 135 + 90 = 360, which is
  // straight up.
  const int angle = (end_angle_ - start_angle_) * number / kFullScale + start_angle_ + kQuarterTurn;
  layer_a_->SetRotation(angle);
  layer_b_->SetRotation(angle);

  const auto* range = std::get_if<NumericRangeRecord>(&list_data_);
  // Only a signed style takes the display from the range; get_if is null when the list data is of
  // another kind.
  const NumberDisplay display =
      range && IsSignedStyle(style_) ? range->display : NumberDisplay::SignedDecimal;
  label_->SetText(FormatValueText(WidgetValue::FromNumber(number), style_, display).value_or(u"0"));
}

void CScale::Paint(Canvas& canvas) {
  const PointF centre = At(GetView()->GetWidth() / 2, GetView()->GetHeight() / 2);
  // A sweep of 270 gives 46 ticks, both ends included.
  for (int angle = 0; angle <= end_angle_ - start_angle_; angle += kTickStep) {
    canvas.Save();
    // Each tick is drawn at the top of a turned canvas; without Save and Restore the turns would
    // add up.
    canvas.Rotate(static_cast<float>(kQuarterTurn + start_angle_ + angle), centre);
    PaintTick(canvas, angle);
    canvas.Restore();
  }
}

void CScale::PaintTick(Canvas& canvas, int angle) const {
  const bool major = angle % kMajorInterval == 0;
  const TickShape tick = major ? kMajorTick : kMinorTick;
  const Color plain = appearance.text_colours.normal;
  const float x = GetView()->GetWidth() / 2.0f;
  const float top = GetView()->GetHeight() * (1 - kRadiusFactor) / 2;
  canvas.DrawLine({x, top}, {x, top + tick.length},
                  {.color = major ? major_tick_colour_ : plain,
                   .anti_alias = true,
                   .stroke_width = tick.width});

  // After a full turn the number would cover the 0.
  if (!major || angle == kFullTurn) return;
  // At 90 of 270 degrees the number is 300. Angle 0 is handled apart, so that an empty sweep does
  // not divide by zero.
  const std::u16string number =
      IntToWideString(angle == 0 ? 0 : kFullScale * angle / (end_angle_ - start_angle_));
  const Font font = {kNumberFontSize};
  canvas.DrawText(number,
                  {x - MeasureText(number, font) / 2.0f, top + tick.length + kNumberDistance}, font,
                  {.color = plain});
}

void CScale::OnHeightChanged() {
  FitHostHeight({layer_a_, layer_b_});
  label_->GetView()->SetY(static_cast<int>(host_->GetHeight() * kLabelPosition));
}

}  // namespace gui
