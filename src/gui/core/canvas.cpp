#include "gui/core/canvas.h"

#include <algorithm>

namespace gui {

void Canvas::Save() { commands_.push_back(StateCommand::Save); }

void Canvas::Restore() { commands_.push_back(StateCommand::Restore); }

void Canvas::Translate(float dx, float dy) {
  commands_.push_back(TransformCommand{.offset = {dx, dy}});
}

void Canvas::Scale(float factor) {
  // The raster library does not recover from a matrix without an inverse.
  if (factor == 0) return ClipRect({});
  commands_.push_back(TransformCommand{.factor = factor});
}

void Canvas::Rotate(float degrees, PointF center) {
  commands_.push_back(TransformCommand{.offset = center, .degrees = degrees});
  Translate(-center.x, -center.y);
}

void Canvas::ClipRect(const Rect& rect) {
  const PointF corners[] = {At(rect.left, rect.top), At(rect.right, rect.top),
                            At(rect.right, rect.bottom), At(rect.left, rect.bottom)};
  ClipPolygon(rect.IsEmpty() ? std::span<const PointF>() : corners);
}

void Canvas::ClipPolygon(std::span<const PointF> corners) {
  commands_.push_back(
      PathCommand{PathCommand::Use::Clip, {corners.begin(), corners.end()}, {.anti_alias = true}});
}

void Canvas::Fill(Color color) {
  if (AlphaOf(color) != 0) commands_.push_back(FillCommand{color});
}

void Canvas::FillRoundRect(const Rect& rect, int radius, const Brush& brush) {
  if (rect.IsEmpty() || !brush.LeavesMark()) return;
  commands_.push_back(RectCommand{rect, radius, false, brush});
}

void Canvas::StrokeRoundRect(const Rect& rect, int radius, const Brush& brush) {
  if (rect.IsEmpty() || !brush.LeavesMark()) return;
  commands_.push_back(RectCommand{rect, radius, true, brush});
}

void Canvas::FillPolygon(std::span<const PointF> corners, const Brush& brush) {
  commands_.push_back(PathCommand{PathCommand::Use::Fill, {corners.begin(), corners.end()}, brush});
}

void Canvas::DrawLine(PointF from, PointF to, const Brush& brush) {
  const PointF ends[] = {from, to};
  DrawPolyline(ends, brush);
}

void Canvas::DrawPolyline(std::span<const PointF> points, const Brush& brush) {
  if (points.size() < 2) return;
  commands_.push_back(PathCommand{PathCommand::Use::Stroke, {points.begin(), points.end()}, brush});
}

void Canvas::DrawImage(const Image& image, const Rect& target, uint8_t alpha) {
  if (image && !target.IsEmpty()) commands_.push_back(ImageCommand{image, target, alpha});
}

void Canvas::DrawText(std::u16string_view text, PointF baseline, const Font& font,
                      const Brush& brush) {
  if (text.empty() || !brush.LeavesMark()) return;
  commands_.push_back(TextCommand{std::u16string(text), baseline, font, brush});
}

bool Canvas::DrawsText() const {
  return std::any_of(commands_.begin(), commands_.end(), [](const auto& command) {
    return std::holds_alternative<TextCommand>(command);
  });
}

std::optional<Color> Canvas::SolidColor() const {
  if (IsEmpty()) return kTransparent;
  const auto* fill = commands_.size() == 1 ? std::get_if<FillCommand>(&commands_[0]) : nullptr;
  return fill ? std::optional(fill->color) : std::nullopt;
}

std::optional<Canvas::Plate> Canvas::SolidPlate() const {
  const auto* rect = commands_.size() == 1 ? std::get_if<RectCommand>(&commands_[0]) : nullptr;
  if (!rect || rect->outline || rect->radius <= 0) return std::nullopt;
  const Brush& brush = rect->brush;
  if (AlphaOf(brush.color) != kOpaque || brush.blur.IsEffective() || brush.gradient) {
    return std::nullopt;
  }
  return Plate{rect->rect, rect->radius, brush};
}

}  // namespace gui
