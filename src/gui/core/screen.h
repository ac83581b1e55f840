#pragma once

#include "gui/core/bitmap.h"
#include "gui/core/compositing/dirty_region.h"
#include "gui/core/ref.h"
#include "gui/core/view.h"

namespace gui {

/// Turns the view tree into pixels. At the draw event, changed views paint into their surfaces; at
/// the flush event, the dirty rectangles are composited and copied to the display.
class CScreen {
 public:
  static CScreen& Instance();

  /// Shows the tree below `view`, which has the size of the display, or nothing for null. False
  /// when there is no memory for the back buffer.
  bool SetMainView(CView* view);
  CView* GetMainView() const { return main_view_; }
  Rect GetRect() const { return back_buffer_ ? back_buffer_->Bounds() : Rect(); }
  /// What the display shows, as of the last flush. Null without a main view.
  const Bitmap* GetBackBuffer() const { return back_buffer_; }

  /// Has `view` painted at the next draw event.
  void InvalidateView(CView* view);
  /// Has the area of `view`, or a part of the screen, composited at the next flush event.
  void AddDirtyRect(CView* view);
  void AddDirtyRect(const Rect& rect);
  /// Whether all of the screen is composited at the next flush, so that no area need be worked out.
  bool IsAllDirty() const { return dirty_.Covers(GetRect()); }
  /// Whether all of `rect` is known to be dirty already.
  bool IsDirty(const Rect& rect) const { return dirty_.Holds(rect); }

  /// The picture that follows the pointer.
  WeakRef<CView> pointer_overlay;
  WeakRef<CView> tooltip_overlay;
  /// Receives the keys while no view has the focus: the view of the page that is shown.
  WeakRef<CView> default_key_view;

 private:
  CScreen();

  void Draw();
  void Flush();

  WeakRef<CView> main_view_;
  Ref<Bitmap> back_buffer_;
  DirtyRegion dirty_;
  bool frosted_ = false;
};

}  // namespace gui
