#include "gui/pages/tree/show_page.h"

#include <algorithm>
#include <utility>

#include "gui/core/input_manager.h"
#include "gui/core/mouse_pointer.h"
#include "gui/core/page_layer.h"
#include "gui/core/screen.h"
#include "gui/core/timer.h"
#include "gui/pages/forms/form_pages.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/frame/tooltips.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/widgets/control.h"
#include "uefi/scope.h"

namespace gui {
namespace {

struct Page {
  Ref<PageNode> root;
  WeakRef<CView> last_focus = nullptr;
  bool runs_modal_loop = false;
};

struct Pages {
  std::vector<Page> full;
  /// What is on the screen, from the bottom up.
  std::vector<Page> shown;
  WeakRef<PageNode> focus_on_return;
  Timer tick;
  bool keypad_offered = false;
  std::vector<std::function<void()>> at_exit;
};

Pages pages;

auto Find(std::vector<Page>& list, const PageNode& root) {
  return std::find_if(list.begin(), list.end(),
                      [&](const Page& page) { return page.root.get() == &root; });
}

bool IsFullPage(const PageNode& root) { return Find(pages.full, root) != pages.full.end(); }

bool IsOnScreen(const PageNode& root) { return Find(pages.shown, root) != pages.shown.end(); }

void TakeKeyboardFromShownPage() {
  CInputManager& input = CInputManager::Instance();
  input.CancelPointerListeners();
  if (pages.shown.empty()) return;
  if (CView* focused = CControl::NavigateFocus(FocusTarget::Focused))
    pages.shown.back().last_focus = focused;
  // Losing the focus commits a field, which may show an error and then restore the focus.
  input.ClearFocusChains();
  input.ClearFocusChains();
}

void PopPage() {
  const Page page = std::move(pages.shown.back());
  pages.shown.pop_back();
  if (page.runs_modal_loop) CInputManager::Instance().StopModalLoop();
  if (const auto full = Find(pages.full, *page.root); full != pages.full.end()) {
    full->last_focus = page.last_focus;
    if (page.root->view) page.root->view->SetVisible(false);
    if (page.root->data.on_shown) page.root->data.on_shown(false);
  } else {
    DetachNodeWidgets(*page.root);
  }
}

void BringToTop(PageNode& root) {
  if (IsOnScreen(root)) {
    while (ShownPage() != &root) PopPage();
  } else if (IsFullPage(root)) {
    while (!pages.shown.empty()) PopPage();
    pages.shown.push_back(*Find(pages.full, root));
  } else {
    pages.shown.push_back({&root});
  }
}

void UpdateKeypad(const PageNode& root) {
  if (!GetMousePointer()) return;
  const bool was_offered = std::exchange(pages.keypad_offered, root.data.offers_keypad);
  if (was_offered != pages.keypad_offered) {
    UpdateMousePointer();
  } else if (GetMousePointer()->active) {
    GetMousePointerView()->Raise();
  }
}

void RestoreFocus(const PageNode& root, const PageNode* focus) {
  if (PageNode* waiting = pages.focus_on_return; waiting && &waiting->GetRoot() == &root) {
    pages.focus_on_return = nullptr;
    if (!focus) focus = waiting;
  }
  if (focus && FocusNode(*focus)) return;
  if (CControl::NavigateFocus(FocusTarget::Focused)) return;
  CInputManager::Instance().SetFocus(pages.shown.back().last_focus);
  if (!CControl::NavigateFocus(FocusTarget::Focused)) FocusNode(root);
}

}  // namespace

PageNode& KeepFullPage(Ref<PageNode> root) {
  return *pages.full.emplace_back(Page{std::move(root)}).root;
}

void ReleasePage(const PageNode& root) {
  if (IsFullPage(root)) pages.full.erase(Find(pages.full, root));
}

PageNode* ShownPage() { return pages.shown.empty() ? nullptr : pages.shown.back().root.get(); }

void ShowPage(PageNode& root, const PageNode* focus) {
  const Ref<PageNode> keep_alive(&root);
  const bool changes = &root != ShownPage();
  const bool arrives = !IsOnScreen(root);
  HideTooltip();
  if (changes) {
    TakeKeyboardFromShownPage();
    BringToTop(root);
  }
  FlushNodeUpdates(root);
  if (!root.view || &root != ShownPage()) return;

  if (changes) {
    root.view->SetVisible(true);
    root.view->Raise();
    // The flush has entered only the widgets that it touched, and so out of order.
    CInputManager::Instance().ClearFocusChains();
    RegisterNodeFocus(root);
    CScreen::Instance().default_key_view = root.view;
    pages.tick =
        CTimerService::Instance().AddWidgetTimer(root.view, CTimerService::kTicksPerSecond);
    UpdateKeypad(root);
  }
  if (arrives && root.data.on_shown) root.data.on_shown(true);
  RestoreFocus(root, focus);
}

void SwitchToPage(PageNode& root, const PageNode* focus) {
  CurrentPageRoot = &root;
  RefreshControlTexts(root);
  ShowPage(root, focus);
}

void ShowCurrentPage() {
  if (CurrentPageRoot) ShowPage(*CurrentPageRoot);
}

void FocusOnReturn(PageNode& node) { pages.focus_on_return = &node; }

void ClosePage(const PageNode& root) {
  const auto page = Find(pages.shown, root);
  if (page != pages.shown.end() && page != pages.shown.begin()) ShowPage(*std::prev(page)->root);
}

void RunModalPage(PageNode& root, const PageNode* focus, const std::function<bool()>& done) {
  const Ref<PageNode> keep_alive(&root);
  const uefi::ScopedValue modal(ModalDialogRunning, true);
  const uefi::ScopedValue wait(ModalSinglePass, false);
  CInputManager& input = CInputManager::Instance();
  ShowPage(root, focus);
  if (IsOnScreen(root)) Find(pages.shown, root)->runs_modal_loop = true;
  input.ForgetLeftButton();
  // All modal loops share one stop flag, so this one also ends when a dialog on top of it closes.
  while (IsOnScreen(root)) {
    if (done && done()) return ClosePage(root);
    input.RunModalLoop();
  }
}

void RedrawNow() {
  CInputManager::Instance().DispatchEvent(LoopEvent::Draw);
  CInputManager::Instance().DispatchEvent(LoopEvent::Flush);
}

void RefreshAllPageTexts() {
  for (const Page& page : pages.full) RefreshControlTexts(*page.root);
  for (const Page& page : std::vector(pages.shown)) RefreshAndFlush(*page.root);
}

void RefreshCurrentPage() {
  if (!CurrentPageRoot) return;
  // On the frame only the rows of the page that it shows can have changed; of other pages
  // everything is asked for again.
  PageNode* form_page = CurrentPageRoot == AdvancedFrame() ? CurrentFormPageNode() : nullptr;
  if (!form_page || !RefreshPageControls(*form_page)) RefreshControlTexts(*CurrentPageRoot);
  FlushNodeUpdates(*CurrentPageRoot);
  // The focused row may just have been hidden or grayed out.
  if (CurrentPageRoot == ShownPage()) CInputManager::Instance().EnsureFocus();
}

void AtSetupExit(std::function<void()> release) { pages.at_exit.push_back(std::move(release)); }

void ReleaseAllPages() {
  CInputManager::Instance().ClearPointerHover();
  CInputManager::Instance().ClearFocusChains();
  const auto releases = std::exchange(pages, {}).at_exit;
  for (const auto& release : releases) release();
}

void ServePageReloadRequest() {
  if (!std::exchange(PageReloadRequest, false)) return;
  if (CurrentPageRoot) ShowPage(*CurrentPageRoot);
}

void RefreshFirstPageImage() {
  PageNode* node = CurrentPageRoot;
  while (node && node->widget_type != WidgetTypeCode::Image) {
    node = node->GetChildren().empty() ? nullptr : node->GetChildren().front().get();
  }
  if (!node) return;
  node->RaiseUpdateLevel(NodeUpdateLevel::State);
  FlushNodeUpdates(*node);
}

}  // namespace gui
