#include "gui/core/desktop.h"

#include "gui/core/compositing/console_watch.h"
#include "gui/core/compositing/surface.h"
#include "gui/core/image_cache.h"
#include "gui/core/input/pointer_router.h"
#include "gui/core/input_manager.h"
#include "gui/core/mouse_pointer.h"
#include "gui/core/screen.h"
#include "gui/core/screen_scale.h"
#include "gui/core/screen_snapshot.h"

namespace gui {
namespace {

constexpr int kPointerSide = 32;

}  // namespace

void SetPointerShape(PointerShape shape) {
  if (CView* pointer = CScreen::Instance().pointer_overlay) {
    pointer->SetImageById(GuiImagePackageGuid, static_cast<uint16_t>(shape));
  }
}

Ref<CWidget> ConstructIconWidget(CView* parent) {
  Ref<CWidget> widget = Make<CWidget>(parent);
  CView& view = *widget->GetView();
  view.SetSize(kPointerSide, kPointerSide);
  view.SetImageById(GuiImagePackageGuid, static_cast<uint16_t>(PointerShape::Arrow));
  view.SetShowImage(true);
  return widget;
}

CDesktop& CDesktop::Instance() {
  static auto& desktop = *new CDesktop;
  return desktop;
}

EFI_STATUS CDesktop::Open(EFI_GRAPHICS_OUTPUT_PROTOCOL* display) {
  Close();
  CScreenSnapshot& snapshot = CScreenSnapshot::Instance();
  snapshot.SetDisplay(display);
  const int width = snapshot.GetWidth();
  const int height = snapshot.GetHeight();

  const Ref<CView> root = Make<CView>(nullptr);
  root->SetSize(width, height);
  CScreen& screen = CScreen::Instance();
  if (!screen.SetMainView(root)) return EFI_OUT_OF_RESOURCES;
  root_view_ = root;
  HorizontalScale = static_cast<float>(width) / kDesignWidth;
  VerticalScale = static_cast<float>(height) / kDesignHeight;

  // An owner without behaviour ends the bubbling of events and commands.
  view_ = Make<CWidget>(root)->GetView();
  view_->SetSize(width, height);
  tooltip_ = Make<CTooltip>(root);
  screen.tooltip_overlay = tooltip_->GetView();
  screen.pointer_overlay = ConstructIconWidget(root)->GetView();
  screen.pointer_overlay->SetPosition(width / 2, height / 2);

  CInputManager::Instance().Reset();
  CPointerRouter::Instance().PushRoot(view_);
  WatchConsoleOutput();
  return EFI_SUCCESS;
}

void CDesktop::Close() {
  if (!root_view_) return;
  StopWatchingConsoleOutput();
  CInputManager& input = CInputManager::Instance();
  input.StopEventLoop();
  input.ClearFocusChains();
  input.SetPointerSource(nullptr);
  ReleaseMousePointer();
  CPointerRouter::Instance().PopRoot();
  CScreen::Instance().SetMainView(nullptr);
  CScreenSnapshot::Instance().SetDisplay(nullptr);
  root_view_ = nullptr;
  ForgetSharedPictures();
  CDeferredUpdateList::Instance().Flush();
}

}  // namespace gui
