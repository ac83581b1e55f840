#pragma once

#include <vector>

#include "gui/core/bitmap.h"
#include "gui/core/view.h"

namespace gui {

/// A view tree flattened into the layers that it puts on a bitmap, from the back to the front.
class Compositor {
 public:
  /// Whether `view` and all its ancestors are visible, and the topmost is the screen's main view.
  static bool IsShown(const CView& view);
  /// The part of the screen that the view's own surface, or its whole subtree, may affect.
  static Rect GetArea(const CView& view);
  static Rect GetSubtreeArea(const CView& view);
  /// What the subtree area of any view in that place could be: the clips of its ancestors.
  static Rect GetSubtreeBound(const CView& view);

  /// Flattens the subtree of `view` inside `clip` for a target that shows `bounds` of the screen.
  Compositor(CView& view, const Rect& bounds, const Rect& clip);

  /// A frosted view blurs all of the bitmap, so all of it must be composited.
  bool HasFrostedLayer() const { return frosted_; }
  /// Replaces `area` of `target`, in its own coordinates, by the layers on top of `ground`.
  void Composite(Bitmap& target, const Rect& area, Color ground) const;

 private:
  struct Layer {
    enum class Kind : uint8_t { Translucent, Opaque, Frost };

    Kind kind = Kind::Translucent;
    /// The visible part.
    Rect area = {};
    /// Null for a layer of one colour.
    Image picture = nullptr;
    Point origin = {};
    Color color = kTransparent;
    uint8_t alpha = kOpaque;
  };

  /// For a target that shows `bounds` of the screen.
  explicit Compositor(const Rect& bounds) : bounds_(bounds) {}

  static Rect GetOutsetRect(const CView& view);
  static bool ConfinesChildren(const CView& view);
  static Rect Rotated(const CView& view, const Rect& rect);
  static Rect GetExtent(const CView& view);
  static Rect MapToScreen(const CView& view, Rect rect);
  static Ref<Bitmap> RenderSubtree(CView& view);

  void AddView(CView& view, Rect clip, int inherited_alpha);
  void AddContents(CView& view, const Rect& clip, uint8_t alpha);
  void AddSurface(const CView& view, const Rect& clip, uint8_t alpha);
  void AddPlate(const CView& view, const ColorMatrix* matrix, const Rect& clip, uint8_t alpha);
  void AddLayer(Layer layer, const Rect& place, const Rect& clip);
  /// For a picture whose top left corner lies at `origin`, not at the top left of `place`.
  void AddLayer(Layer layer, const Rect& place, const Rect& clip, Point origin);

  Rect bounds_;
  std::vector<Layer> layers_;
  bool frosted_ = false;
};

}  // namespace gui
