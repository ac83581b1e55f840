#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "gui/core/bitmap.h"
#include "gui/core/color.h"
#include "gui/core/font.h"
#include "gui/core/geometry.h"

namespace gui {

enum class BlurStyle : uint8_t {
  Normal,  ///< Fuzzy inside and outside.
  Solid,   ///< Solid inside, fuzzy outside.
  Outer,   ///< Nothing inside, fuzzy outside.
  Inner,   ///< Fuzzy inside, nothing outside.
};

/// Softens the edge of a shape. A radius of zero or less leaves it sharp.
struct Blur {
  int radius = 0;
  BlurStyle style = BlurStyle::Normal;

  bool IsEffective() const { return radius > 0 && style <= BlurStyle::Inner; }

  bool operator==(const Blur&) const = default;
};

/// Fades a brush's colour, which lies at `center`, into `edge_color` at `radius`.
struct RadialGradient {
  PointF center;
  float radius = 0;
  Color edge_color = kTransparent;

  bool operator==(const RadialGradient&) const = default;
};

/// How a shape is drawn, as in `{.color = kWhite, .anti_alias = true}`.
struct Brush {
  Color color = kBlack;
  bool anti_alias = false;
  /// For lines and outlines. Zero means one pixel.
  float stroke_width = 0;
  /// For filled rectangles and text.
  Blur blur = {};
  /// Ignored when its radius is zero or less.
  std::optional<RadialGradient> gradient = std::nullopt;

  bool LeavesMark() const { return AlphaOf(color) != 0 || gradient; }

  bool operator==(const Brush&) const = default;
};

/// What a widget paints on. A canvas only notes the calls; pixels are made by `RenderTo`. Two
/// paintings can thus be compared, and a view that paints the same again costs almost nothing.
class Canvas {
 public:
  /// Saves the transformation and the clip, for the matching `Restore`.
  void Save();
  void Restore();

  void Translate(float dx, float dy);
  /// A factor of zero hides everything up to the next `Restore`.
  void Scale(float factor);
  /// Turns clockwise about `center`.
  void Rotate(float degrees, PointF center);

  void ClipRect(const Rect& rect);
  void ClipPolygon(std::span<const PointF> corners);

  /// Covers everything inside the clip.
  void Fill(Color color);
  void FillRect(const Rect& rect, const Brush& brush) { FillRoundRect(rect, 0, brush); }
  /// A radius of zero or less gives square corners; half the side gives a circle.
  void FillRoundRect(const Rect& rect, int radius, const Brush& brush);
  /// Outlines lie just inside `rect`, which keeps them crisp. Draw them after the fill.
  void StrokeRoundRect(const Rect& rect, int radius, const Brush& brush);
  void FillPolygon(std::span<const PointF> corners, const Brush& brush);

  /// A line of odd width at whole coordinates runs along that row or column of pixels.
  void DrawLine(PointF from, PointF to, const Brush& brush);
  void DrawPolyline(std::span<const PointF> points, const Brush& brush);

  /// Stretches the whole picture over `target`. A null picture draws nothing.
  void DrawImage(const Image& image, const Rect& target, uint8_t alpha = kOpaque);

  /// Draws one line of plain text that starts at `baseline`. Text is always anti-aliased.
  void DrawText(std::u16string_view text, PointF baseline, const Font& font, const Brush& brush);

  bool IsEmpty() const { return commands_.empty(); }
  bool DrawsText() const;
  /// The colour, when nothing but one `Fill` was painted.
  std::optional<Color> SolidColor() const;
  /// A rectangle with round corners filled with one opaque colour, such as a panel.
  struct Plate {
    Rect rect;
    int radius;
    Brush brush;
  };
  /// The plate, when nothing else was painted.
  std::optional<Plate> SolidPlate() const;
  /// Paints over what `target` holds.
  void RenderTo(Bitmap& target) const;

  bool operator==(const Canvas&) const = default;

 private:
  class Renderer;

  enum class StateCommand : uint8_t { Save, Restore };
  struct TransformCommand {
    PointF offset = {};
    float degrees = 0;
    float factor = 1;
    bool operator==(const TransformCommand&) const = default;
  };
  struct FillCommand {
    Color color;
    bool operator==(const FillCommand&) const = default;
  };
  struct RectCommand {
    Rect rect;
    int radius;
    bool outline;
    Brush brush;
    bool operator==(const RectCommand&) const = default;
  };
  struct PathCommand {
    enum class Use : uint8_t { Fill, Stroke, Clip };
    Use use;
    std::vector<PointF> points;
    Brush brush;
    bool operator==(const PathCommand&) const = default;
  };
  struct ImageCommand {
    Image image;
    Rect target;
    uint8_t alpha;
    bool operator==(const ImageCommand& other) const {
      return image.get() == other.image.get() && target == other.target && alpha == other.alpha;
    }
  };
  struct TextCommand {
    std::u16string text;
    PointF baseline;
    Font font;
    Brush brush;
    bool operator==(const TextCommand&) const = default;
  };

  std::vector<std::variant<StateCommand, TransformCommand, FillCommand, RectCommand, PathCommand,
                           ImageCommand, TextCommand>>
      commands_;
};

}  // namespace gui
