#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "gui/core/bitmap.h"
#include "gui/core/child_layout.h"
#include "gui/core/color.h"
#include "gui/core/events.h"
#include "gui/core/geometry.h"
#include "gui/core/ref.h"
#include "gui/core/view_listener.h"
#include "uefi/base.h"

namespace gui {

class CSurface;
class CWidget;
enum class BlurStyle : uint8_t;

/// Where a view sits in its parent, or text in its view. `Start` is left or top.
enum class Align : uint8_t { Start, Center, End, None };

/// Four rows (red, green, blue, alpha) of four factors and an offset in the range 0 to 255.
using ColorMatrix = std::array<float, 20>;

/// A node of the scene: a rectangle with children, style, an off-screen surface and, perhaps, a
/// widget that owns it. Create a plain one with `Make<CView>(parent)`.
class CView final : public RefCounted {
 public:
  /// Becomes the last child of `parent`, which may be null, and takes its text colour.
  explicit CView(CView* parent);

  // The tree. The last child is the topmost.

  CView* GetParent() const { return parent_; }
  CView* GetFirstChild() const { return first_child_; }
  CView* GetLastChild() const { return last_child_; }
  CView* GetNextSibling() const { return next_sibling_; }
  CView* GetPrevSibling() const { return prev_sibling_; }
  /// A copy of the child list, for loops that reorder or remove children or call handlers.
  std::vector<Ref<CView>> GetChildren() const;
  /// This view and its ancestors. Holding them keeps a handler's surroundings alive.
  std::vector<Ref<CView>> GetLineage();
  CWidget* GetOwner() const { return owner_; }
  /// Links this view to `owner`, which must be the widget whose view it is: a widget links itself
  /// when it takes the view. A second owner is refused, and so is null while the owner still has
  /// this view, since the view is what ends its widget. Returns whether the owner is now `owner`.
  bool SetOwner(CWidget* owner);

  /// Appends `child`, taking it from its former parent, unless it is this view or one of its
  /// ancestors. The layout is told by `AddToLayout`.
  CView* AddChild(CView* child);
  void AddToLayout(CView* child);
  /// Destroys the child, its widget and its subtree, unless a `Ref` still names it.
  void RemoveChild(CView* child);
  void RemoveFromParent();
  /// Moves the view into the child list of `parent`, or out of its own for null.
  void SetParent(CView* parent);
  void BringChildToFront(CView* child);
  void SendChildToBack(CView* child);
  /// The sibling and child links are set by moving views within one child list, so the tree
  /// stays whole. Each returns false, and changes nothing, for a view of another list, or for
  /// this view itself. `SetNextSibling` moves this view just before `sibling`, or to the end for
  /// null; `SetPrevSibling` just after it, or to the front for null.
  bool SetNextSibling(CView* sibling);
  bool SetPrevSibling(CView* sibling);
  /// Move `child` to the front or the end of this view's children.
  bool SetFirstChild(CView* child);
  bool SetLastChild(CView* child);
  void Raise();
  void Lower();

  uint32_t GetId() const { return id_; }
  void SetId(uint32_t id) { id_ = id; }
  CView* FindById(uint32_t id);

  // Geometry. A position is relative to the origin view, which as a rule is the parent.

  int GetX() const { return x_; }
  int GetY() const { return y_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  void SetX(int x);
  void SetY(int y);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetPosition(int x, int y);
  void SetSize(int width, int height);

  int GetAbsX() const { return GetRect().left; }
  int GetAbsY() const { return GetRect().top; }
  int RelativeX(const CView* other) const { return other->GetAbsX() - GetAbsX(); }
  int RelativeY(const CView* other) const { return other->GetAbsY() - GetAbsY(); }
  /// In screen coordinates.
  Rect GetRect() const;
  /// In the coordinates of the origin view.
  Rect GetFrame() const { return Rect::FromSize(x_, y_, width_, height_); }
  /// In the view's own coordinates.
  Rect GetBounds() const { return {0, 0, width_, height_}; }
  bool Contains(int screen_x, int screen_y) const { return GetRect().Contains(screen_x, screen_y); }
  bool IsOnScreen() const;

  /// Children added from now on take `view` as their origin, unless they have `SetOwnOrigin`.
  void SetContentView(CView* view) { content_view_ = view; }
  CView* GetContentView() const { return content_view_; }
  void SetOwnOrigin(bool own) { own_origin_ = own; }
  bool HasOwnOrigin() const { return own_origin_; }
  /// The view that the position is relative to; null for the screen. A view that would end up
  /// relative to itself keeps its origin.
  void SetOriginView(CView* view);
  CView* GetOriginView() const { return origin_view_; }

  /// Applied at once, and again whenever the view or an ancestor is resized.
  void SetHAlign(Align align);
  void SetVAlign(Align align);
  Align GetHAlign() const { return h_align_; }
  Align GetVAlign() const { return v_align_; }
  /// The distance from the parent's edge for `Align::Start` and `Align::End`.
  void SetHMargin(int margin) { h_margin_ = margin; }
  void SetVMargin(int margin) { v_margin_ = margin; }
  int GetHMargin() const { return h_margin_; }
  int GetVMargin() const { return v_margin_; }

  // Layout.

  /// Holds the layout of a view back while many children are added and styled, so that each
  /// does not move all that follow it. When the last batch of the view ends, the children are
  /// arranged, the view fits them and its listeners hear of the layout, once each.
  class LayoutBatch {
   public:
    explicit LayoutBatch(CView* view);
    ~LayoutBatch();
    LayoutBatch(const LayoutBatch&) = delete;
    LayoutBatch& operator=(const LayoutBatch&) = delete;

   private:
    Ref<CView> view_;
  };

  ChildLayout* GetLayout() const { return layout_; }
  /// Arranges the children at once.
  void SetLayout(Ref<ChildLayout> layout);
  /// Runs the layout now, or once the run or the batch that is under way has ended.
  void Arrange();
  void Relayout();
  void ChildMoved(bool relayout);
  /// Layouts leave such a view where it is, and moving it does not run the parent's layout.
  void SetKeepParentLayout(bool keep) { keep_parent_layout_ = keep; }
  bool KeepsParentLayout() const { return keep_parent_layout_; }

  /// The view fits its visible children or, when it belongs to a `CText`, the text.
  void SetAutoSize(bool on) { auto_size_ = on; }
  void SetAutoWidth(bool on) { auto_width_ = on; }
  void SetAutoHeight(bool on) { auto_height_ = on; }
  bool IsAutoSize() const { return auto_size_; }
  bool IsAutoWidth() const { return auto_width_; }
  bool IsAutoHeight() const { return auto_height_; }
  /// Both are added to the children's width by `AutoSize`.
  void SetExtraWidth1(int extra) { extra_width_1_ = extra; }
  void SetExtraWidth2(int extra) { extra_width_2_ = extra; }
  int GetExtraWidth1() const { return extra_width_1_; }
  int GetExtraWidth2() const { return extra_width_2_; }
  void AutoSize();

  /// After a resize, the view moves back inside its clipping ancestor.
  void SetKeepInside(bool keep) { keep_inside_ = keep; }
  bool KeepsInside() const { return keep_inside_; }
  void KeepInside();
  CView* FindClipAncestor() const;

  void AddListener(Ref<CViewListener> listener, ViewChange mask);
  void RemoveListener(const CViewListener* listener);
  void NotifyListeners(ViewChange change);

  // State.

  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible);
  /// A new view is neither enabled nor focusable, and does not accept the pointer.
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsFocusable() const { return focusable_; }
  void SetFocusable(bool focusable) { focusable_ = focusable; }
  bool AcceptsPointer() const { return accepts_pointer_; }
  void SetAcceptsPointer(bool accepts) { accepts_pointer_ = accepts; }
  /// Children are drawn and hit only inside this view.
  bool ClipsChildren() const { return clip_children_; }
  void SetClipChildren(bool clip);
  /// While this view has the focus, keys go to the next view of the focus chain.
  bool ForwardsKeys() const { return forward_keys_; }
  void SetForwardKeys(bool forward) { forward_keys_ = forward; }

  // Searching.

  /// The topmost visible descendant at a screen position, else this view if it lies there.
  CView* HitTest(int screen_x, int screen_y, bool only_accepting_pointer = true);
  /// The first view that can take the focus in `start`, its later siblings and their subtrees.
  static CView* FindNextFocusable(CView* start);
  /// The same towards earlier siblings.
  static CView* FindPrevFocusable(CView* start);

  /// The child that holds or last held the focus. The focus search looks there first.
  CView* GetPreferredChild() const { return preferred_child_; }
  void SetPreferredChild(CView* child) { preferred_child_ = child; }
  /// With marking enabled, moves the mark to the end of the chain of preferred children.
  void MarkPreferredChain();
  void SetMarkingEnabled(bool enabled) { marking_enabled_ = enabled; }
  bool IsMarkingEnabled() const { return marking_enabled_; }
  /// The end of the chain that this view marked last.
  CView* GetMarkedView() const { return marked_view_; }
  void SetMarkedView(CView* view) { marked_view_ = view; }
  bool IsMarked() const { return marked_; }
  /// Tells the owner.
  void SetMarked(bool marked);

  // Messages for the owner. Without one they are dropped, except that `LeftDown`, `LeftUp`,
  // `Drop`, `Enter` and `Leave` go on to the parent.

  void Command(WidgetCommand command);
  /// To this view and every descendant.
  void BroadcastCommand(WidgetCommand command);
  /// To the nearest ancestor that has an owner.
  void BubbleCommand(WidgetCommand command);
  bool KeyEvent(ActionCode action);
  void FocusIn();
  void FocusOut();
  void Timer(int timer_id);
  void LeftDown(const PointerEvent& event);
  void LeftUp(const PointerEvent& event);
  void Drop(const PointerEvent& event);
  void Click(const PointerEvent& event);
  void ThirdButton(const PointerEvent& event);
  /// Views do not handle the buttons after the third.
  void FurtherButtonDown(FurtherButton /*button*/, const PointerEvent& /*event*/) {}
  void Drag(const PointerEvent& event);
  void Enter(const PointerEvent& event);
  void Leave(const PointerEvent& event);

  // What is painted. Setting a colour, or switching on a flag of this group, also sets "always
  // repaint".

  Color GetBackgroundColour() const { return background_colour_; }
  void SetBackgroundColour(Color colour);
  Color GetTextColour() const { return text_colour_; }
  void SetTextColour(Color colour);
  /// Text gets a drop shadow, and a framed widget a glow around its frame.
  bool GetGlow() const { return glow_; }
  void SetGlow(bool on);
  /// Whether a framed widget draws its border and its fill. Both start switched on.
  bool GetOutline() const { return outline_; }
  void SetOutline(bool on);
  bool GetFill() const { return fill_; }
  void SetFill(bool on);
  /// How a text with a glow is blurred.
  BlurStyle GetGlowStyle() const { return glow_style_; }
  void SetGlowStyle(BlurStyle style);
  /// Draws the view's picture stretched over it.
  bool ShowsImage() const { return show_image_; }
  void SetShowImage(bool show);

  const Image& GetImage() const { return image_; }
  void SetImage(Image image);
  /// A picture of an image package or, with id 0, the firmware file that `guid` names.
  void SetImageById(const EFI_GUID& guid, uint16_t id);
  void SetImageFromPath(std::string_view path);
  void SetImageFromPath(std::u16string_view path);
  /// `pixels` has the view's size. The image cache keeps the picture under `key`.
  void SetImageFromPixels(std::span<const Pixel> pixels, const EFI_GUID& key);

  /// The painting is drawn this many times larger.
  float GetScale() const { return scale_; }
  void SetScale(float scale);
  /// The surface is not cleared before painting.
  bool KeepsContents() const { return keep_contents_; }
  void SetKeepContents(bool keep) { keep_contents_ = keep; }
  /// The owner paints at every draw event. Pixels change only if it paints something else.
  bool AlwaysRepaints() const { return always_repaint_; }
  void SetAlwaysRepaint(bool always) { always_repaint_ = always; }
  /// Hints that the compositor does not need.
  bool HasOwnSurface() const { return own_surface_; }
  void SetOwnSurface(bool own) { own_surface_ = own; }
  bool GetCompositeFlag() const { return composite_flag_; }
  void SetCompositeFlag(bool flag) { composite_flag_ = flag; }
  /// A number for the owner's painting. Setting it repaints the view.
  float GetPaintValue() const { return paint_value_; }
  void SetPaintValue(float value);
  /// Room for data of the widget library; no view sets it.
  const void* GetAttachment() const { return attachment_; }

  // How the painted surface is put on the screen.

  uint8_t GetAlpha() const { return alpha_; }
  void SetAlpha(uint8_t alpha);
  /// The view's alpha times that of all its ancestors.
  uint8_t GetEffectiveAlpha() const;
  /// Clockwise degrees about the pivot, which is relative to the view.
  int GetRotation() const { return rotation_; }
  void SetRotation(int degrees);
  Point GetPivot() const { return pivot_; }
  void SetPivot(Point pivot);
  /// Everything behind the view is blurred.
  bool IsFrosted() const { return frosted_; }
  void SetFrosted(bool frosted);
  /// The view's surface is taken to have no transparent pixels.
  bool IsOpaque() const { return opaque_; }
  void SetOpaque(bool opaque);
  /// The view and its subtree are composited from one cached picture, which is made again when
  /// anything in the subtree changes, or after `InvalidateCache`.
  bool CachesSubtree() const { return cache_subtree_; }
  void SetCacheSubtree(bool cache);
  bool IsCacheValid() const { return cache_subtree_ && subtree_picture_; }
  /// Null while the cache is not valid.
  const Bitmap* GetCacheBitmap() const { return cache_subtree_ ? subtree_picture_.get() : nullptr; }
  void InvalidateCache();
  /// With the outset on, `GetOutsetSize` pixels on every side are redrawn along with the view.
  bool HasOutset() const { return outset_; }
  void SetOutset(bool on);
  int GetOutsetSize() const { return outset_size_; }
  void SetOutsetSize(int pixels);
  /// The surface is put on the screen through the matrix while it is switched on.
  bool IsColorMatrixOn() const { return color_matrix_on_; }
  void SetColorMatrixOn(bool on);
  void SetColorMatrix(const ColorMatrix& matrix);
  const ColorMatrix& GetColorMatrix() const;

  // Painting.

  /// Asks for the view to be painted at the next draw event.
  void Invalidate();
  /// Has the view's area composited again at the next flush, without painting it.
  void InvalidateRect();
  void MarkInvalidated();
  bool NeedsRepaint() const { return needs_repaint_; }
  /// Paints the views of this subtree that need it into their surfaces.
  void Paint();
  /// Replaces each of `rects` of the screen in `target`, whose top left pixel shows the screen
  /// point `offset`, by this subtree, as far as it lies inside `clip`, over `ground`. A frosted
  /// view blurs all of `target` first, so then all of it inside `clip` is replaced, and the result
  /// is true. The screen composites its main view with its dirty rectangles.
  bool Composite(Bitmap& target, std::span<const Rect> rects, const Rect& clip, Point offset,
                 Color ground);
  /// Whether the view is invisible or lies off the screen.
  bool IsHidden() const;
  void ReleaseSurfaces();
  const CSurface* GetSurface() const { return surface_.get(); }
  /// The surface's pixels, for writing directly. Sets "always repaint".
  std::span<Pixel> GetPixels();

 private:
  friend class CWidget;
  friend class Compositor;

  struct Listener {
    Ref<CViewListener> listener;
    ViewChange mask;
  };

  ~CView() override;

  void Link(Ref<CView> child, CView* before);
  Ref<CView> Unlink(CView* child);
  void Restack(CView* child, CView* before);
  void Move(int& coordinate, int value, ViewChange change, void (CWidget::*notify)());
  void Resize(int& extent, int value, ViewChange change, void (CWidget::*notify)());
  void ReleaseLayout();
  void AdoptOrigin();
  void AlignSubtree();
  void SetPaintFlag(bool& flag, bool on);
  void PaintSurface();
  /// Has everything that this subtree covers composited again.
  void ExposeSubtree();
  bool IsDrawnAsOnePicture() const { return cache_subtree_ || rotation_ != 0; }
  void DropSubtreePictures();
  template <typename T>
  void SetAndExpose(T& property, const T& value);

  CView* parent_ = nullptr;
  Ref<CView> first_child_;
  CView* last_child_ = nullptr;
  Ref<CView> next_sibling_;
  CView* prev_sibling_ = nullptr;
  CWidget* owner_ = nullptr;
  WeakRef<CView> origin_view_;
  WeakRef<CView> content_view_;
  WeakRef<CView> preferred_child_;
  WeakRef<CView> marked_view_;
  Ref<ChildLayout> layout_;
  std::vector<Listener> listeners_;

  uint32_t id_ = 0;
  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
  int h_margin_ = 0;
  int v_margin_ = 0;
  int extra_width_1_ = 0;
  int extra_width_2_ = 0;
  Align h_align_ = Align::None;
  Align v_align_ = Align::None;
  bool own_origin_ = false;
  bool is_foreign_origin_ = false;
  bool keep_parent_layout_ = false;
  bool auto_size_ = false;
  bool auto_width_ = false;
  bool auto_height_ = false;
  bool keep_inside_ = false;
  bool arranging_ = false;
  bool arrange_again_ = false;
  bool auto_size_postponed_ = false;
  bool laid_out_postponed_ = false;
  int layout_holds_ = 0;

  bool visible_ = true;
  bool enabled_ = false;
  bool focusable_ = false;
  bool accepts_pointer_ = false;
  bool clip_children_ = false;
  bool forward_keys_ = false;
  bool marking_enabled_ = false;
  bool marked_ = false;

  Color background_colour_ = kTransparent;
  Color text_colour_ = kTransparent;
  Image image_;
  float scale_ = 1;
  float paint_value_ = 0;
  const void* attachment_ = nullptr;
  BlurStyle glow_style_ = {};
  bool glow_ = false;
  bool outline_ = true;
  bool fill_ = true;
  bool show_image_ = false;
  bool keep_contents_ = false;
  bool own_surface_ = false;
  bool composite_flag_ = false;
  bool always_repaint_ = false;
  bool needs_repaint_ = false;
  /// Spares `ReleaseSurfaces` the walk through subtrees that stay hidden.
  bool subtree_painted_ = false;
  std::unique_ptr<CSurface> surface_;

  uint8_t alpha_ = kOpaque;
  bool frosted_ = false;
  bool opaque_ = false;
  bool cache_subtree_ = false;
  int rotation_ = 0;
  Point pivot_;
  bool outset_ = false;
  int outset_size_ = 0;
  bool color_matrix_on_ = false;
  /// Null until a matrix is set.
  std::unique_ptr<ColorMatrix> color_matrix_;
  /// The subtree as one picture, for cached and rotated views. Null when it is out of date.
  Ref<Bitmap> subtree_picture_;
};

/// Whether `view` is `root` or one of its descendants. False when either is null.
inline bool IsWithin(const CView* view, const CView* root) {
  while (view && view != root) view = view->GetParent();
  return view != nullptr;
}

}  // namespace gui
