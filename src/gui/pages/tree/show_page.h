// Which page is on the screen. A full page replaces whatever was there; an overlay, such as a
// dialog or a popup, lies on top of it and keeps the keyboard and the pointer to itself.
#pragma once

#include "gui/pages/tree/page_node.h"

namespace gui {

/// The page that dialogs, popups and actions return to.
inline WeakRef<PageNode> CurrentPageRoot;

/// Set while a dialog runs a loop of its own. Of the function keys, only F12 works then.
inline bool ModalDialogRunning = false;

/// Set by a control whose action needs `CurrentPageRoot` shown again. The main loop does so in
/// its next pass, with the focus where it was, and clears the request.
inline bool PageReloadRequest = false;

/// Declares `root` a full page and keeps it until setup ends, or until `ReleasePage`. Any other
/// root is an overlay, which lives only while it is on the screen or somebody holds it.
PageNode& KeepFullPage(Ref<PageNode> root);
void ReleasePage(const PageNode& root);

/// The topmost page; null before the first and after setup.
PageNode* ShownPage();

/// Brings a page up to date and to the front, and closes the overlays that lay on it. The focus
/// goes to `focus`, or else to where it was when the page was left, or else to the first control.
void ShowPage(PageNode& root, const PageNode* focus = nullptr);

/// Makes the page `CurrentPageRoot` and shows it with fresh values.
void SwitchToPage(PageNode& root, const PageNode* focus = nullptr);

/// Shows `CurrentPageRoot` again.
void ShowCurrentPage();

/// For a node that was built while its page was covered: it gets the focus when the page returns.
void FocusOnReturn(PageNode& node);

/// Closes an overlay, and those on top of it. Nothing happens when it is not on the screen.
void ClosePage(const PageNode& root);

/// Shows an overlay and runs the event loop until it has been closed, or until `done` is true,
/// which then closes it.
void RunModalPage(PageNode& root, const PageNode* focus = nullptr,
                  const std::function<bool()>& done = nullptr);

/// Draws what is pending at once, for code that will not return to the event loop for a while.
void RedrawNow();

/// Has every page ask for its texts again, as after a change of language, and flushes those that
/// are on the screen.
void RefreshAllPageTexts();

/// Shows the effects of a changed setting on `CurrentPageRoot`.
void RefreshCurrentPage();

/// Runs `release` when setup ends, after the pages have gone.
void AtSetupExit(std::function<void()> release);
void ReleaseAllPages();

}  // namespace gui
