// Plays a canvas back through cairo. No other file sees that library.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "gui/core/canvas.h"
#include "gui/core/raster/blend.h"
#include "gui/core/raster/mask.h"
#include "gui/core/text/font_table.h"
#include "gui/core/text/typeface.h"

namespace gui {
namespace {

template <auto kDestroy>
using Destroyer = decltype([](auto* object) { kDestroy(object); });
using CairoContext = std::unique_ptr<cairo_t, Destroyer<cairo_destroy>>;
using CairoSurface = std::unique_ptr<cairo_surface_t, Destroyer<cairo_surface_destroy>>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, Destroyer<cairo_pattern_destroy>>;

constexpr double kQuarterTurn = std::numbers::pi / 2;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr size_t kCachedGlows = 8;
constexpr size_t kCachedCorners = 8;

CairoSurface Wrap(const Bitmap& bitmap) {
  auto* pixels = reinterpret_cast<unsigned char*>(const_cast<Pixel*>(bitmap.Row(0)));
  return CairoSurface(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32,
                                                          bitmap.Width(), bitmap.Height(),
                                                          bitmap.Width() * int{sizeof(Pixel)}));
}

CairoSurface Wrap(const Mask& mask) {
  return CairoSurface(cairo_image_surface_create_for_data(const_cast<uint8_t*>(mask.Row(0)),
                                                          CAIRO_FORMAT_A8, mask.Bounds().Width(),
                                                          mask.Bounds().Height(), mask.Stride()));
}

double Fraction(uint8_t channel) { return channel / double{kOpaque}; }

/// The premultiplied pixel that cairo paints for a colour: it keeps each channel in 16 bits,
/// rounded, and pixman takes the upper 8 of them.
Pixel PixelOf(Color color) {
  constexpr double kSixteenBits = 65535;
  const double alpha = Fraction(AlphaOf(color));
  const auto channel = [](double value) {
    return uint32_t{static_cast<uint16_t>(value * kSixteenBits + 0.5)} >> 8;
  };
  return Argb(channel(alpha), channel(Fraction(RedOf(color)) * alpha),
              channel(Fraction(GreenOf(color)) * alpha), channel(Fraction(BlueOf(color)) * alpha));
}

void AddColorStop(cairo_pattern_t* pattern, double offset, Color color) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, Fraction(RedOf(color)),
                                    Fraction(GreenOf(color)), Fraction(BlueOf(color)),
                                    Fraction(AlphaOf(color)));
}

void TraceRoundRect(cairo_t* cairo, const Rect& rect, int corner_radius, double inset) {
  const double left = rect.left + inset;
  const double top = rect.top + inset;
  const double right = rect.right - inset;
  const double bottom = rect.bottom - inset;
  const double radius = std::min({corner_radius - inset, (right - left) / 2, (bottom - top) / 2});
  if (radius <= 0) return cairo_rectangle(cairo, left, top, right - left, bottom - top);

  cairo_new_sub_path(cairo);
  cairo_arc(cairo, right - radius, bottom - radius, radius, 0, kQuarterTurn);
  cairo_arc(cairo, left + radius, bottom - radius, radius, kQuarterTurn, 2 * kQuarterTurn);
  cairo_arc(cairo, left + radius, top + radius, radius, 2 * kQuarterTurn, 3 * kQuarterTurn);
  cairo_arc(cairo, right - radius, top + radius, radius, 3 * kQuarterTurn, 4 * kQuarterTurn);
  cairo_close_path(cairo);
}

/// The blurred shape of a round rectangle at (0, 0). The last few are kept, since a dialog draws
/// the same one whenever it is shown.
const Mask& GetGlowMask(const Rect& bounds, int radius, const Blur& blur) {
  struct Glow {
    Rect bounds;
    int radius;
    Blur blur;
    Mask mask;
  };
  static auto& glows = *new std::vector<Glow>;
  for (const Glow& glow : glows) {
    if (glow.bounds == bounds && glow.radius == radius && glow.blur == blur) return glow.mask;
  }

  Mask shape(bounds);
  const CairoContext cairo(cairo_create(Wrap(shape).get()));
  TraceRoundRect(cairo.get(), bounds, radius, 0);
  cairo_fill(cairo.get());

  if (glows.size() == kCachedGlows) glows.erase(glows.begin());
  glows.push_back({bounds, radius, blur, shape.Blurred(blur)});
  return glows.back().mask;
}

/// The coverage of the corners of a round rectangle: a plate of twice the radius, each quarter of
/// which is a corner. The last few are kept.
const Mask& GetCornersMask(int radius, bool anti_alias) {
  struct Corners {
    int radius;
    bool anti_alias;
    Mask mask;
  };
  static auto& kept = *new std::vector<Corners>;
  for (const Corners& corners : kept) {
    if (corners.radius == radius && corners.anti_alias == anti_alias) return corners.mask;
  }

  Mask plate(Rect{0, 0, 2 * radius, 2 * radius});
  const CairoContext cairo(cairo_create(Wrap(plate).get()));
  cairo_set_antialias(cairo.get(), anti_alias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  TraceRoundRect(cairo.get(), plate.Bounds(), radius, 0);
  cairo_fill(cairo.get());

  if (kept.size() == kCachedCorners) kept.erase(kept.begin());
  kept.push_back({radius, anti_alias, std::move(plate)});
  return kept.back().mask;
}

double StrokeWidth(const Brush& brush) { return brush.stroke_width > 0 ? brush.stroke_width : 1; }

/// How far a line must move so that its edges fall between pixels.
PointF CrispOffset(const std::vector<PointF>& points, double width) {
  const auto is_whole = [](PointF p) { return p.x == std::floor(p.x) && p.y == std::floor(p.y); };
  const bool odd_width = static_cast<int>(width) % 2 == 1;
  if (!odd_width || !std::all_of(points.begin(), points.end(), is_whole)) return {};

  const auto in_first_row = [&](PointF p) { return p.y == points[0].y; };
  const auto in_first_column = [&](PointF p) { return p.x == points[0].x; };
  constexpr float kHalf = 0.5f;
  return {std::all_of(points.begin(), points.end(), in_first_row) ? 0 : kHalf,
          std::all_of(points.begin(), points.end(), in_first_column) ? 0 : kHalf};
}

}  // namespace

class Canvas::Renderer {
 public:
  explicit Renderer(Bitmap& target) : target_(target), context_(cairo_create(Wrap(target).get())) {
    cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
  }

  void operator()(StateCommand command) {
    if (command == StateCommand::Save) {
      cairo_save(cairo_);
      clips_at_saves_.push_back(clips_);
    } else if (!clips_at_saves_.empty()) {
      cairo_restore(cairo_);
      clips_ = clips_at_saves_.back();
      clips_at_saves_.pop_back();
    }
  }

  void operator()(const TransformCommand& command) {
    cairo_translate(cairo_, command.offset.x, command.offset.y);
    if (command.degrees != 0) cairo_rotate(cairo_, command.degrees * kRadiansPerDegree);
    if (command.factor != 1) cairo_scale(cairo_, command.factor, command.factor);
  }

  void operator()(const FillCommand& command) {
    Use({.color = command.color});
    cairo_paint(cairo_);
  }

  void operator()(const RectCommand& command) {
    const auto& [rect, radius, outline, brush] = command;
    Use(brush);
    if (outline) {
      // The area between two outlines has square corners where a stroke would round them.
      const double width = StrokeWidth(brush);
      TraceRoundRect(cairo_, rect, radius, 0);
      if (2 * width < std::min(rect.Width(), rect.Height())) {
        TraceRoundRect(cairo_, rect, radius, width);
      }
      cairo_set_fill_rule(cairo_, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cairo_);
      cairo_set_fill_rule(cairo_, CAIRO_FILL_RULE_WINDING);
    } else if (brush.blur.IsEffective()) {
      PaintThrough(GetGlowMask(rect.Moved(-rect.left, -rect.top), radius, brush.blur),
                   {rect.left, rect.top});
    } else if (const std::optional<Point> offset = WholePixelOffset();
               offset && !brush.gradient && radius > 0 &&
               2 * radius <= std::min(rect.Width(), rect.Height())) {
      BlendRoundRect(rect.Moved(offset->x, offset->y), radius, brush);
    } else {
      TraceRoundRect(cairo_, rect, radius, 0);
      cairo_fill(cairo_);
    }
  }

  void operator()(const PathCommand& command) {
    const double width = StrokeWidth(command.brush);
    const bool stroke = command.use == PathCommand::Use::Stroke;
    const PointF offset = stroke ? CrispOffset(command.points, width) : PointF();
    Use(command.brush);
    for (const PointF& point : command.points) {
      cairo_line_to(cairo_, point.x + offset.x, point.y + offset.y);
    }
    cairo_set_line_width(cairo_, width);
    switch (command.use) {
      case PathCommand::Use::Fill: return cairo_fill(cairo_);
      case PathCommand::Use::Stroke: return cairo_stroke(cairo_);
      case PathCommand::Use::Clip: ++clips_; return cairo_clip(cairo_);
    }
  }

  void operator()(const ImageCommand& command) {
    const auto& [image, target, alpha] = command;
    // A picture at its own size goes straight onto the target, as text does.
    const bool own_size = target.Width() == image->Width() && target.Height() == image->Height();
    if (const std::optional<Point> offset = WholePixelOffset(); offset && own_size) {
      return BlendPicture(*image, target.Moved(offset->x, offset->y), alpha);
    }
    cairo_save(cairo_);
    cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_DEFAULT);
    TraceRoundRect(cairo_, target, 0, 0);
    cairo_clip(cairo_);
    cairo_translate(cairo_, target.left, target.top);
    cairo_scale(cairo_, static_cast<double>(target.Width()) / image->Width(),
                static_cast<double>(target.Height()) / image->Height());
    cairo_set_source_surface(cairo_, Wrap(*image).get(), 0, 0);
    // Without padding, the edge of a stretched picture fades out.
    cairo_pattern_set_extend(cairo_get_source(cairo_), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cairo_, Fraction(alpha));
    cairo_restore(cairo_);
  }

  void operator()(const TextCommand& command) {
    const auto& [text, baseline, font, brush] = command;
    Typeface* typeface = FindTypeface(font);
    if (!typeface) return;
    const float left = std::floor(baseline.x);
    Mask mask = typeface->RenderLine(text, font.PixelSize(), baseline.x - left);
    if (brush.blur.IsEffective()) mask = mask.Blurred(brush.blur);
    const Point origin = {static_cast<int>(left), static_cast<int>(std::floor(baseline.y + 0.5f))};
    // Most text goes straight onto the target, which spares cairo's general path for masks.
    if (const std::optional<Point> offset = WholePixelOffset(); offset && !brush.gradient) {
      return BlendThrough(mask, {origin.x + offset->x, origin.y + offset->y}, brush.color);
    }
    Use(brush);
    PaintThrough(mask, origin);
  }

 private:
  void Use(const Brush& brush) {
    cairo_set_antialias(cairo_, brush.anti_alias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    const Color color = brush.color;
    if (!brush.gradient || brush.gradient->radius <= 0) {
      return cairo_set_source_rgba(cairo_, Fraction(RedOf(color)), Fraction(GreenOf(color)),
                                   Fraction(BlueOf(color)), Fraction(AlphaOf(color)));
    }
    const auto& [center, radius, edge_color] = *brush.gradient;
    const CairoPattern pattern(
        cairo_pattern_create_radial(center.x, center.y, 0, center.x, center.y, radius));
    AddColorStop(pattern.get(), 0, color);
    AddColorStop(pattern.get(), 1, edge_color);
    cairo_set_source(cairo_, pattern.get());
  }

  /// Where the user's origin lies on the target, when nothing is clipped and the transformation
  /// only moves by whole pixels.
  std::optional<Point> WholePixelOffset() const {
    if (clips_ > 0) return std::nullopt;
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo_, &matrix);
    const bool moves_only = matrix.xx == 1 && matrix.yy == 1 && matrix.xy == 0 && matrix.yx == 0;
    if (!moves_only || matrix.x0 != std::floor(matrix.x0) || matrix.y0 != std::floor(matrix.y0)) {
      return std::nullopt;
    }
    return Point{static_cast<int>(matrix.x0), static_cast<int>(matrix.y0)};
  }

  /// The same as `PaintThrough` in a colour, without a transformation or a clip.
  void BlendThrough(const Mask& mask, Point origin, Color color) {
    const Rect& bounds = mask.Bounds();
    if (bounds.IsEmpty() || bounds.Width() > Bitmap::kMaxSide) return;
    const Rect place = bounds.Moved(origin.x, origin.y);
    const Rect area = place.Intersected(target_.Bounds());
    if (area.IsEmpty()) return;
    BlendThroughMask(target_, area, mask, {place.left, place.top}, PixelOf(color));
  }

  /// The same as filling a round rectangle in a colour, without a transformation or a clip. Only
  /// its corners are partly covered, and they are those of a plate of twice the radius.
  void BlendRoundRect(const Rect& place, int radius, const Brush& brush) {
    const Mask& corners = GetCornersMask(radius, brush.anti_alias);
    const Pixel pixel = PixelOf(brush.color);
    const int diameter = 2 * radius;
    const int inner_left = place.left + radius;
    const int inner_top = place.top + radius;
    const int inner_right = place.right - radius;
    const int inner_bottom = place.bottom - radius;
    const struct {
      Rect area;
      Point plate;
    } quarters[] = {
        {{place.left, place.top, inner_left, inner_top}, {place.left, place.top}},
        {{inner_right, place.top, place.right, inner_top}, {place.right - diameter, place.top}},
        {{place.left, inner_bottom, inner_left, place.bottom},
         {place.left, place.bottom - diameter}},
        {{inner_right, inner_bottom, place.right, place.bottom},
         {place.right - diameter, place.bottom - diameter}},
    };
    const bool opaque = AlphaOf(pixel) == kOpaque;
    for (const auto& [area, plate] : quarters) {
      const Rect shown = area.Intersected(target_.Bounds());
      if (shown.IsEmpty()) continue;
      if (opaque) {
        FillThroughMask(target_, shown, corners, plate, pixel);
      } else {
        BlendThroughMask(target_, shown, corners, plate, pixel);
      }
    }
    const Rect whole[] = {
        {inner_left, place.top, inner_right, inner_top},
        {place.left, inner_top, place.right, inner_bottom},
        {inner_left, inner_bottom, inner_right, place.bottom},
    };
    for (const Rect& area : whole) {
      const Rect shown = area.Intersected(target_.Bounds());
      if (!shown.IsEmpty()) BlendPixel(target_, shown, pixel);
    }
  }

  /// The same as painting a picture that is not stretched, without a transformation or a clip.
  void BlendPicture(const Bitmap& picture, const Rect& place, uint8_t alpha) {
    const Rect area = place.Intersected(target_.Bounds());
    if (area.IsEmpty()) return;
    BlendArea(target_, area, picture, {place.left, place.top}, alpha);
  }

  void PaintThrough(const Mask& mask, Point origin) {
    const Rect& bounds = mask.Bounds();
    if (bounds.IsEmpty() || bounds.Width() > Bitmap::kMaxSide) return;
    cairo_mask_surface(cairo_, Wrap(mask).get(), origin.x + bounds.left, origin.y + bounds.top);
  }

  Bitmap& target_;
  CairoContext context_;
  cairo_t* cairo_ = context_.get();
  /// The clips in force, and those that were at each save that has not been restored.
  int clips_ = 0;
  std::vector<int> clips_at_saves_;
};

void Canvas::RenderTo(Bitmap& target) const {
  Renderer renderer(target);
  for (const auto& command : commands_) std::visit(renderer, command);
}

}  // namespace gui
