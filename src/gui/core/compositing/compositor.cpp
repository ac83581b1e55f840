#include "gui/core/compositing/compositor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "gui/core/canvas.h"
#include "gui/core/compositing/surface.h"
#include "gui/core/raster/blend.h"
#include "gui/core/raster/box_blur.h"
#include "gui/core/screen.h"

namespace gui {

bool Compositor::IsShown(const CView& view) {
  const CView* top = &view;
  while (top->visible_ && top->parent_) top = top->parent_;
  return top->visible_ && top == CScreen::Instance().GetMainView();
}

Rect Compositor::GetArea(const CView& view) {
  return MapToScreen(view, Rotated(view, GetOutsetRect(view)));
}

Rect Compositor::GetSubtreeArea(const CView& view) { return MapToScreen(view, GetExtent(view)); }

Rect Compositor::GetSubtreeBound(const CView& view) {
  constexpr int kFar = std::numeric_limits<int>::max() / 4;
  return MapToScreen(view, {-kFar, -kFar, kFar, kFar});
}

Rect Compositor::GetOutsetRect(const CView& view) {
  return view.outset_ ? view.GetRect().Grown(view.outset_size_) : view.GetRect();
}

bool Compositor::ConfinesChildren(const CView& view) {
  return view.clip_children_ || view.IsDrawnAsOnePicture();
}

/// The box around `rect` after the view's rotation, with a pixel to spare for its soft edges.
Rect Compositor::Rotated(const CView& view, const Rect& rect) {
  if (view.rotation_ == 0 || rect.IsEmpty()) return rect;
  const double radians = view.rotation_ * std::numbers::pi / 180;
  const double sine = std::sin(radians);
  const double cosine = std::cos(radians);
  const Point pivot = {view.GetAbsX() + view.pivot_.x, view.GetAbsY() + view.pivot_.y};
  Rect box;
  for (const int x : {rect.left - pivot.x, rect.right - pivot.x}) {
    for (const int y : {rect.top - pivot.y, rect.bottom - pivot.y}) {
      const auto turned_x = static_cast<int>(std::floor(x * cosine - y * sine));
      const auto turned_y = static_cast<int>(std::floor(x * sine + y * cosine));
      box = box.United(Rect::FromSize(turned_x, turned_y, 1, 1).Grown(1));
    }
  }
  return box.Moved(pivot.x, pivot.y);
}

Rect Compositor::GetExtent(const CView& view) {
  Rect extent = Rotated(view, GetOutsetRect(view));
  if (ConfinesChildren(view)) return extent;
  for (const CView* child = view.first_child_; child; child = child->next_sibling_) {
    if (child->visible_) extent = extent.United(GetExtent(*child));
  }
  return extent;
}

/// Applies the clips and rotations of the view's ancestors to `rect`.
Rect Compositor::MapToScreen(const CView& view, Rect rect) {
  for (const CView* ancestor = view.parent_; ancestor; ancestor = ancestor->parent_) {
    if (!ConfinesChildren(*ancestor)) continue;
    rect = rect.Intersected(ancestor->GetRect());
    if (rect.IsEmpty()) break;
    // Such a picture is rendered again as a whole, and a frosted view may change all of it.
    if (ancestor->IsDrawnAsOnePicture()) rect = Rotated(*ancestor, ancestor->GetRect());
  }
  return rect;
}

Compositor::Compositor(CView& view, const Rect& bounds, const Rect& clip) : bounds_(bounds) {
  AddView(view, clip, view.parent_ ? view.parent_->GetEffectiveAlpha() : kOpaque);
}

void Compositor::AddView(CView& view, Rect clip, int inherited_alpha) {
  if (!view.visible_) return;
  const Rect rect = view.GetRect();
  if (!rect.Intersects(bounds_)) return;
  if (view.frosted_ && Rotated(view, rect).Intersects(clip)) {
    layers_.push_back({.kind = Layer::Kind::Frost});
    frosted_ = true;
  }

  const auto alpha = static_cast<uint8_t>(view.alpha_ * inherited_alpha / kOpaque);
  if (!view.IsDrawnAsOnePicture()) {
    if (view.clip_children_) clip = clip.Intersected(rect);
    if (!clip.IsEmpty()) AddContents(view, clip, alpha);
    return;
  }
  if (!view.subtree_picture_) view.subtree_picture_ = RenderSubtree(view);
  if (view.subtree_picture_) {
    AddLayer({.picture = view.subtree_picture_, .alpha = alpha}, Rotated(view, rect), clip);
  }
}

void Compositor::AddContents(CView& view, const Rect& clip, uint8_t alpha) {
  if (view.surface_) AddSurface(view, clip, alpha);
  for (CView* child = view.first_child_; child; child = child->next_sibling_) {
    AddView(*child, clip, alpha);
  }
}

void Compositor::AddSurface(const CView& view, const Rect& clip, uint8_t alpha) {
  const ColorMatrix* matrix = view.color_matrix_on_ ? view.color_matrix_.get() : nullptr;
  if (view.surface_->GetCorners()) return AddPlate(view, matrix, clip, alpha);
  Layer layer = {.alpha = alpha};
  bool opaque = false;
  if (const Bitmap* picture = view.surface_->GetBitmap()) {
    layer.picture = matrix ? view.surface_->GetFiltered(*matrix) : Image(picture);
    opaque = view.opaque_ && !matrix;
  } else {
    const Color color = view.surface_->GetSolidColor();
    layer.color = matrix ? ApplyColorMatrix(*matrix, color) : color;
    opaque = AlphaOf(layer.color) == kOpaque;
  }
  if (opaque && alpha == kOpaque) layer.kind = Layer::Kind::Opaque;
  if (layer.picture || AlphaOf(layer.color) != 0) AddLayer(std::move(layer), view.GetRect(), clip);
}

/// The colour of a plate fills all but its corners, which come from the picture of the corners.
void Compositor::AddPlate(const CView& view, const ColorMatrix* matrix, const Rect& clip,
                          uint8_t alpha) {
  CSurface& surface = *view.surface_;
  const Image corners = matrix ? surface.GetFiltered(*matrix) : Image(surface.GetCorners());
  if (!corners) return;
  const Color color = surface.GetSolidColor();
  Layer fill = {.color = matrix ? ApplyColorMatrix(*matrix, color) : color, .alpha = alpha};
  if (AlphaOf(fill.color) == kOpaque && alpha == kOpaque) fill.kind = Layer::Kind::Opaque;

  const auto [left, top, right, bottom] = view.GetRect();
  const int side = corners->Width() / 2;
  AddLayer(fill, {left, top + side, right, bottom - side}, clip);
  AddLayer(fill, {left + side, top, right - side, top + side}, clip);
  AddLayer(fill, {left + side, bottom - side, right - side, bottom}, clip);
  for (const bool at_left : {true, false}) {
    for (const bool at_top : {true, false}) {
      const Point corner = {at_left ? left : right - side, at_top ? top : bottom - side};
      const Point origin = {at_left ? left : right - 2 * side, at_top ? top : bottom - 2 * side};
      AddLayer({.picture = corners, .alpha = alpha}, Rect::FromSize(corner.x, corner.y, side, side),
               clip, origin);
    }
  }
}

void Compositor::AddLayer(Layer layer, const Rect& place, const Rect& clip) {
  AddLayer(std::move(layer), place, clip, {place.left, place.top});
}

void Compositor::AddLayer(Layer layer, const Rect& place, const Rect& clip, Point origin) {
  layer.area = place.Intersected(clip).Moved(-bounds_.left, -bounds_.top);
  layer.origin = {origin.x - bounds_.left, origin.y - bounds_.top};
  if (!layer.area.IsEmpty() && layer.alpha != 0) layers_.push_back(std::move(layer));
}

/// The view with its subtree as one picture: turned, but without the view's own alpha.
Ref<Bitmap> Compositor::RenderSubtree(CView& view) {
  const Rect rect = view.GetRect();
  Ref<Bitmap> upright = Bitmap::Create(rect.Width(), rect.Height());
  if (!upright) return nullptr;
  Compositor subtree(rect);
  subtree.AddContents(view, rect, kOpaque);
  subtree.Composite(*upright, upright->Bounds(), kTransparent);
  if (view.rotation_ == 0) return upright;

  const Rect box = Rotated(view, rect);
  Ref<Bitmap> turned = Bitmap::Create(box.Width(), box.Height());
  if (!turned) return nullptr;
  const Rect place = rect.Moved(-box.left, -box.top);
  Canvas canvas;
  canvas.Rotate(static_cast<float>(view.rotation_),
                At(place.left + view.pivot_.x, place.top + view.pivot_.y));
  canvas.DrawImage(upright, place);
  canvas.RenderTo(*turned);
  return turned;
}

void Compositor::Composite(Bitmap& target, const Rect& area, Color ground) const {
  // Nothing shows of what lies below an opaque layer that covers the whole area.
  const auto cover = std::find_if(layers_.rbegin(), layers_.rend(), [&](const Layer& layer) {
    return layer.kind == Layer::Kind::Opaque && layer.area.Contains(area);
  });
  bool covered = cover != layers_.rend();
  auto first = covered ? cover.base() - 1 : layers_.begin();
  if (covered && !first->picture) {
    // An opaque colour over all of the area, such as a panel under its rows, is the ground.
    ground = first->color;
    ++first;
    covered = false;
  }
  // Layers beside the area change nothing in it, but a frost blurs everything.
  const auto beside = [&area](const Layer& layer) {
    return layer.kind != Layer::Kind::Frost && !layer.area.Intersects(area);
  };
  while (first != layers_.end() && beside(*first)) ++first;
  if (!covered) {
    // A translucent picture over all of the area is blended onto the ground in the same pass.
    const bool onto_ground = first != layers_.end() && first->kind == Layer::Kind::Translucent &&
                             first->picture && first->area.Contains(area);
    if (onto_ground) {
      BlendAreaOnto(target, area, *first->picture, first->origin, first->alpha, ground);
      ++first;
    } else {
      FillArea(target, area, ground);
    }
  }

  for (const Layer& layer : std::span(first, layers_.end())) {
    if (layer.kind == Layer::Kind::Frost) BoxBlur(target.Pixels(), target.Width(), target.Height());
    const Rect part = layer.area.Intersected(area);
    if (part.IsEmpty()) continue;
    if (!layer.picture) {
      BlendColor(target, part, layer.color, layer.alpha);
    } else if (layer.kind == Layer::Kind::Opaque) {
      CopyArea(target, part, *layer.picture, layer.origin);
    } else {
      BlendArea(target, part, *layer.picture, layer.origin, layer.alpha);
    }
  }
}

}  // namespace gui
