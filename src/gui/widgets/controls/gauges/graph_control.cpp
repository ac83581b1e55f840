/*
 * Paints either a scrolling history of samples or a small fan curve, as the graph settings choose.
 * The history holds as many samples as the style's width, and AppendSample keeps that number by
 * dropping one for each it adds.
 */
#include "gui/widgets/controls/gauges/graph_control.h"

#include <algorithm>

#include "generated/pictures.h"

namespace gui {
namespace {

constexpr Color kHistoryLineColour = 0x77FFFFFF;

}  // namespace

void CGraphControl::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    // Growing adds zeros at the newest end, and a negative width counts as 0.
    if (id == Property::Width) samples_.resize(std::max(value.Int(), 0));
    if (id == Property::CurveOffsetX) curve_offset_.x = value.Int();
    if (id == Property::CurveOffsetY) curve_offset_.y = value.Int();
    if (id == Property::CurveColour) curve_colour_ = value.Colour();
    if (id == Property::CurveRecord && value.Record<FanCurveRecord>()) {
      curve_ = *value.Record<FanCurveRecord>();
    }
    if (id == Property::GraphSettings && value.Record<GraphSettings>()) {
      settings_ = *value.Record<GraphSettings>();
    }
  }
  GetView()->SetShowImage(true);
  GetView()->Invalidate();
}

void CGraphControl::AppendSample(uint16_t sample) {
  if (samples_.empty()) return;
  samples_.erase(samples_.begin());
  samples_.push_back(sample);
  GetView()->Invalidate();
}

void CGraphControl::Paint(Canvas& canvas) {
  CFramedWidget::Paint(canvas);
  settings_.shows_fan_curve ? PaintFanCurve(canvas) : PaintHistory(canvas);
}

void CGraphControl::PaintHistory(Canvas& canvas) const {
  // A full scale of 0 would divide by zero below.
  if (samples_.empty() || settings_.full_scale == 0) return;
  const int height = GetView()->GetHeight();
  std::vector<PointF> points;
  int x = 0;
  for (const uint16_t sample : samples_) {
    // Capped so that the line stays inside the view: at height 100 and full scale 200, a sample of
    // 50 gives y = 75, and 300 gives 0.
    const int level = std::min(sample, settings_.full_scale);
    points.push_back(At(x++, height - height * level / settings_.full_scale));
  }

  std::vector<PointF> area = points;
  area.insert(area.end(), {At(x - 1, height), At(0, height)});
  canvas.Save();
  canvas.ClipPolygon(area);
  canvas.DrawImage(
      CImageCache::Instance().GetImage(appearance.images.normal.package, picture::GraphFill),
      GetView()->GetBounds());
  // Undoes the clip before the line is stroked, or it would cut away the part of the stroke
  // outside the area.
  canvas.Restore();
  canvas.DrawPolyline(points, {.color = kHistoryLineColour, .anti_alias = true});
}

void CGraphControl::PaintFanCurve(Canvas& canvas) const {
  const FanCurveBlock* block = curve_.Block(curve_.profile);
  if (!block) return;
  const Rect plot = {curve_offset_.x, curve_offset_.y, GetView()->GetWidth() - curve_offset_.x,
                     host_->GetHeight() - curve_offset_.y};
  const bool manual = curve_.profile == FanProfile::Manual;
  // Only the Manual curve starts at its second point, as on the chart.
  DrawFanCurve(canvas, plot, manual ? StartAtSecondPoint(*block) : *block, curve_colour_);
}

}  // namespace gui
