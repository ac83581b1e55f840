// What a view looks like, and how it gets into its surface.

#include "gui/core/canvas.h"
#include "gui/core/compositing/compositor.h"
#include "gui/core/compositing/surface.h"
#include "gui/core/image_cache.h"
#include "gui/core/input_manager.h"
#include "gui/core/screen.h"
#include "gui/core/view.h"
#include "gui/core/widget.h"
#include "uefi/text.h"

namespace gui {
namespace {

bool AwaitsPaint(const CView& view) {
  // A transparent subtree waits until it gets some alpha, which asks for a draw.
  if (view.IsHidden() || view.GetAlpha() == 0) return false;
  if (view.NeedsRepaint()) return true;
  for (const CView* child = view.GetFirstChild(); child; child = child->GetNextSibling()) {
    if (AwaitsPaint(*child)) return true;
  }
  return false;
}

}  // namespace

void CView::DropSubtreePictures() {
  for (CView* view = this; view; view = view->parent_) {
    if (view->subtree_picture_) view->subtree_picture_ = nullptr;
  }
}

void CView::ExposeSubtree() {
  if (parent_) parent_->DropSubtreePictures();
  CScreen& screen = CScreen::Instance();
  CInputManager& input = CInputManager::Instance();
  // While all of the screen awaits a draw and a flush, nothing can be added to them.
  if (screen.IsAllDirty() && input.IsEventPending(LoopEvent::Draw)) return;
  if (is_foreign_origin_) {
    // Views anywhere in the tree may be placed relative to this one.
    screen.AddDirtyRect(screen.GetRect());
    input.RequestEvent(LoopEvent::Draw);
    return;
  }
  if (!Compositor::IsShown(*this)) return;
  // Nothing of a subtree that the clips around it leave out can show, as of a page that waits
  // beside its pane to slide in; it is exposed, and painted, when a view around it moves.
  const Rect bound = Compositor::GetSubtreeBound(*this);
  if (bound.IsEmpty()) return;
  // Measuring the subtree is only worth it while the clips around it are not dirty already.
  if (!screen.IsAllDirty() && !screen.IsDirty(bound)) {
    screen.AddDirtyRect(Compositor::GetSubtreeArea(*this));
  }
  // Views that come back onto the screen have lost their surfaces.
  if (!input.IsEventPending(LoopEvent::Draw) && AwaitsPaint(*this)) {
    input.RequestEvent(LoopEvent::Draw);
  }
}

template <typename T>
void CView::SetAndExpose(T& property, const T& value) {
  if (property == value) return;
  ExposeSubtree();
  property = value;
  ExposeSubtree();
}

void CView::SetVisible(bool visible) {
  SetAndExpose(visible_, visible);
  Invalidate();
  Arrange();
  if (parent_) parent_->Relayout();
}

void CView::SetClipChildren(bool clip) {
  SetAndExpose(clip_children_, clip);
  Invalidate();
}

void CView::SetAlpha(uint8_t alpha) {
  // A transparent subtree is not painted: it is once it can be seen.
  if (alpha_ == 0 && alpha != 0) CInputManager::Instance().RequestEvent(LoopEvent::Draw);
  SetAndExpose(alpha_, alpha);
}

uint8_t CView::GetEffectiveAlpha() const {
  int alpha = alpha_;
  for (const CView* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    alpha = alpha * ancestor->alpha_ / kOpaque;
  }
  return static_cast<uint8_t>(alpha);
}

void CView::SetRotation(int degrees) {
  if (degrees != rotation_) subtree_picture_ = nullptr;
  SetAndExpose(rotation_, degrees);
}

void CView::SetPivot(Point pivot) {
  if (pivot != pivot_) subtree_picture_ = nullptr;
  SetAndExpose(pivot_, pivot);
}

void CView::SetFrosted(bool frosted) { SetAndExpose(frosted_, frosted); }

void CView::SetOpaque(bool opaque) { SetAndExpose(opaque_, opaque); }

void CView::SetCacheSubtree(bool cache) {
  subtree_picture_ = nullptr;
  SetAndExpose(cache_subtree_, cache);
}

void CView::InvalidateCache() {
  if (!subtree_picture_) return;
  subtree_picture_ = nullptr;
  CScreen::Instance().AddDirtyRect(this);
}

void CView::SetOutset(bool on) { SetAndExpose(outset_, on); }

void CView::SetOutsetSize(int pixels) { SetAndExpose(outset_size_, pixels); }

void CView::SetColorMatrixOn(bool on) {
  if (on == color_matrix_on_) return;
  color_matrix_on_ = on;
  DropSubtreePictures();
  ExposeSubtree();
}

void CView::SetColorMatrix(const ColorMatrix& matrix) {
  if (color_matrix_ && *color_matrix_ == matrix) return;
  color_matrix_ = std::make_unique<ColorMatrix>(matrix);
  if (surface_) surface_->DropFiltered();
  if (!color_matrix_on_) return;
  DropSubtreePictures();
  ExposeSubtree();
}

const ColorMatrix& CView::GetColorMatrix() const {
  static constexpr ColorMatrix kNone = {};
  return color_matrix_ ? *color_matrix_ : kNone;
}

void CView::SetPaintValue(float value) {
  paint_value_ = value;
  Invalidate();
}

void CView::SetBackgroundColour(Color colour) {
  background_colour_ = colour;
  always_repaint_ = true;
  Invalidate();
}

void CView::SetTextColour(Color colour) {
  text_colour_ = colour;
  always_repaint_ = true;
  Invalidate();
}

void CView::SetPaintFlag(bool& flag, bool on) {
  flag = on;
  always_repaint_ |= on;
  Invalidate();
}

void CView::SetGlow(bool on) { SetPaintFlag(glow_, on); }

void CView::SetGlowStyle(BlurStyle style) {
  if (glow_style_ == style) return;
  glow_style_ = style;
  Invalidate();
}

void CView::SetOutline(bool on) { SetPaintFlag(outline_, on); }

void CView::SetFill(bool on) { SetPaintFlag(fill_, on); }

void CView::SetShowImage(bool show) { SetPaintFlag(show_image_, show); }

void CView::SetScale(float scale) {
  scale_ = scale;
  Invalidate();
}

void CView::SetImage(Image image) {
  image_ = std::move(image);
  Invalidate();
}

void CView::SetImageById(const EFI_GUID& guid, uint16_t id) {
  SetImage(CImageCache::Instance().GetImage(guid, id));
}

void CView::SetImageFromPath(std::string_view path) {
  SetImage(CImageCache::Instance().GetImageByPath(path));
}

void CView::SetImageFromPath(std::u16string_view path) { SetImageFromPath(uefi::Narrow(path)); }

void CView::SetImageFromPixels(std::span<const Pixel> pixels, const EFI_GUID& key) {
  SetImage(CImageCache::Instance().SetImagePixels(pixels, width_, height_, key));
}

void CView::Invalidate() { CScreen::Instance().InvalidateView(this); }

void CView::InvalidateRect() { CScreen::Instance().AddDirtyRect(this); }

void CView::MarkInvalidated() {
  NotifyListeners(ViewChange::Invalidated);
  needs_repaint_ = true;
}

bool CView::IsHidden() const {
  const CView* main_view = CScreen::Instance().GetMainView();
  if (!main_view) return false;
  if (!visible_) return true;
  const Rect rect = GetRect();
  if (rect.right >= 0 && rect.bottom >= 0 && rect.left <= main_view->width_ &&
      rect.top <= main_view->height_) {
    return false;
  }
  // The picture of a cached or rotated subtree is whole, wherever it lies.
  for (const CView* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    if (ancestor->IsDrawnAsOnePicture()) return false;
  }
  return true;
}

void CView::ReleaseSurfaces() {
  if (!std::exchange(subtree_painted_, false)) return;
  if (surface_) needs_repaint_ = true;
  DestroySurface(surface_);
  subtree_picture_ = nullptr;
  for (CView* child = first_child_; child; child = child->next_sibling_) child->ReleaseSurfaces();
}

std::span<Pixel> CView::GetPixels() {
  always_repaint_ = true;
  if (!surface_) surface_ = CreateSurface(width_, height_);
  Bitmap* bitmap = surface_->GetWritableBitmap();
  return bitmap ? bitmap->Pixels() : std::span<Pixel>();
}

bool CView::Composite(Bitmap& target, std::span<const Rect> rects, const Rect& clip, Point offset,
                      Color ground) {
  const Rect bounds = Rect::FromSize(offset.x, offset.y, target.Width(), target.Height());
  const Compositor compositor(*this, bounds, clip);
  const Rect inside = clip.Intersected(bounds).Moved(-offset.x, -offset.y);
  if (compositor.HasFrostedLayer()) {
    if (!inside.IsEmpty()) compositor.Composite(target, inside, ground);
    return true;
  }
  for (const Rect& rect : rects) {
    const Rect area = rect.Moved(-offset.x, -offset.y).Intersected(inside);
    if (!area.IsEmpty()) compositor.Composite(target, area, ground);
  }
  return false;
}

void CView::Paint() {
  if (IsHidden()) return ReleaseSurfaces();
  // Nothing of it shows, as of a page that waits to slide in, so its painting can wait.
  if (alpha_ == 0) return;
  subtree_painted_ = true;
  if (std::exchange(needs_repaint_, false) || always_repaint_) PaintSurface();
  for (Ref<CView> child = first_child_; child; child = child->next_sibling_) child->Paint();
}

void CView::PaintSurface() {
  Canvas painting;
  painting.Fill(background_colour_);
  if (scale_ != 1) painting.Scale(scale_);
  if (show_image_) painting.DrawImage(image_, GetBounds());
  if (owner_) owner_->Paint(painting);

  if (!surface_) {
    if (painting.IsEmpty()) return;
    surface_ = CreateSurface(width_, height_);
  }
  if (keep_contents_) {
    surface_->PaintOver(painting);
  } else if (!surface_->Replace(std::move(painting))) {
    return;
  }
  DropSubtreePictures();
  CScreen::Instance().AddDirtyRect(this);
}

}  // namespace gui
