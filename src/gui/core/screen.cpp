#include "gui/core/screen.h"

#include "gui/core/compositing/compositor.h"
#include "gui/core/input_manager.h"
#include "gui/core/screen_snapshot.h"

namespace gui {

CScreen& CScreen::Instance() {
  static auto& screen = *new CScreen;
  return screen;
}

CScreen::CScreen() {
  CInputManager::Instance().AddEventSubscriber(LoopEvent::Draw, [this] { Draw(); });
  CInputManager::Instance().AddEventSubscriber(LoopEvent::Flush, [this] { Flush(); });
}

bool CScreen::SetMainView(CView* view) {
  dirty_ = {};
  // The first flush composites all of it.
  back_buffer_ = view ? Bitmap::CreateUncleared(view->GetWidth(), view->GetHeight()) : nullptr;
  main_view_ = back_buffer_ ? view : nullptr;
  if (!main_view_) return view == nullptr;
  InvalidateView(view);
  AddDirtyRect(GetRect());
  return true;
}

void CScreen::InvalidateView(CView* view) {
  view->MarkInvalidated();
  CInputManager::Instance().RequestEvent(LoopEvent::Draw);
}

void CScreen::AddDirtyRect(CView* view) {
  if (!IsAllDirty() && Compositor::IsShown(*view)) AddDirtyRect(Compositor::GetArea(*view));
}

void CScreen::AddDirtyRect(const Rect& rect) {
  if (!rect.Intersects(GetRect())) return;
  dirty_.Add(rect, GetRect());
  CInputManager::Instance().RequestEvent(LoopEvent::Flush);
}

void CScreen::Draw() {
  if (const Ref<CView> view = main_view_.Lock()) view->Paint();
}

void CScreen::Flush() {
  DirtyRegion region = std::exchange(dirty_, {});
  if (!main_view_) return;

  // The blur reaches over the whole screen, both while it lasts and when it has just gone.
  if (frosted_) region.Add(GetRect(), GetRect());
  frosted_ = main_view_->Composite(*back_buffer_, region.GetRects(), GetRect(), {}, kBlack);
  if (frosted_) region.Add(GetRect(), GetRect());
  CScreenSnapshot::Instance().BltRects(region.GetRects(), *back_buffer_);
}

}  // namespace gui
