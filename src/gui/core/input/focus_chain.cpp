/*
 * Keeps the order in which views take the focus, and sends keys to the focused one. Containers
 * shape the order by adding, moving and removing ranges, while SetFocus and Unfocus change the
 * focus and notify the views. Entries hold views weakly, so destroyed ones linger until they are
 * dropped. The code relies on the focused view having an entry: SetFocus checks for it, and
 * RemoveRange and Clear reset the focus.
 */
#include "gui/core/input/focus_chain.h"

#include <algorithm>
#include <iterator>

#include "gui/core/input_manager.h"
#include "gui/core/screen.h"
#include "gui/core/view.h"

namespace gui {
namespace {

template <typename Iterator>
CView* FirstEnabled(Iterator begin, Iterator end) {
  // The entry of a destroyed view may still be enabled and would end the search with null, so
  // Navigate drops those entries first.
  const auto entry = std::find_if(begin, end, [](const auto& entry) { return entry.enabled; });
  return entry == end ? nullptr : entry->view.get();
}

}  // namespace

// Erasing invalidates positions, so this has to run before Find and not after it.
void CFocusChain::DropDestroyedViews() {
  std::erase_if(entries_, [](const Entry& entry) { return !entry.view; });
}

CFocusChain::Position CFocusChain::Find(const CView* view) {
  // Without this test null would match the entry of a destroyed view.
  if (!view) return entries_.end();
  return std::find_if(entries_.begin(), entries_.end(),
                      [view](const Entry& entry) { return entry.view.get() == view; });
}

void CFocusChain::OnKey(ActionCode action) {
  if (!focused_) {
    if (CView* fallback = CScreen::Instance().default_key_view) fallback->KeyEvent(action);
    return;
  }

  // The strong reference keeps the view alive while key handlers run.
  const Ref<CView> focused = focused_.Lock();
  CView* target = focused;
  if (focused->ForwardsKeys()) {
    DropDestroyedViews();
    // The next entry gets the key in place of the focused view, even if it is disabled. An
    // unhandled key then goes on to the parents of the focused view, not of the follower.
    const Position follower = Find(focused) + 1;
    if (follower != entries_.end()) target = follower->view;
  }
  if (target->KeyEvent(action)) return;
  for (Ref<CView> view = focused->GetParent(); view; view = view->GetParent()) {
    if (view->KeyEvent(action)) return;
  }
}

void CFocusChain::AddOrUpdate(CView* view, bool enabled) {
  // A known view keeps its place, and disabling the focused one does not take its focus away here.
  if (const Position entry = Find(view); entry != entries_.end()) {
    entry->enabled = enabled;
    return;
  }
  if (entries_.size() == entries_.capacity()) DropDestroyedViews();
  entries_.push_back({view, enabled});
}

void CFocusChain::FocusFirst() { SetFocus(Navigate(FocusTarget::FirstEnabled)); }

void CFocusChain::MoveRange(std::span<CView* const> views) {
  std::vector<Position> places;
  std::vector<Entry> reordered;
  for (const CView* view : views) {
    const Position entry = Find(view);
    // One unknown view cancels the whole move before anything is written.
    if (entry == entries_.end()) return;
    places.push_back(entry);
    reordered.push_back(*entry);
  }
  // The views share out the places they already held. In A B C D, moving C, A fills places 0 and 2
  // and gives C B A D.
  std::sort(places.begin(), places.end());
  for (size_t i = 0; i < places.size(); ++i) *places[i] = reordered[i];
}

void CFocusChain::InsertRange(CView* anchor, std::span<CView* const> views) {
  if (Find(anchor) == entries_.end()) return;
  for (CView* view : views) {
    // Erasing the anchor itself would leave no place to insert after.
    if (!view || view == anchor) continue;
    if (const Position known = Find(view); known != entries_.end()) entries_.erase(known);
    // Erasing and inserting invalidate positions, so the anchor is looked up anew. Inserting D, B
    // after A in A B C D gives A D B C, all inserted views enabled.
    entries_.insert(Find(anchor) + 1, {view, true});
    anchor = view;
  }
}

void CFocusChain::RemoveRange(CView* anchor, std::span<CView* const> views) {
  if (views.empty()) return;
  const Position before = Find(anchor);
  const Position last = Find(views.back());
  if (last == entries_.end() || before >= last) return;
  // Only the last of the views counts: with anchor A and the single view C, A B C D loses both B
  // and C. An unknown anchor removes nothing.
  entries_.erase(before + 1, last + 1);
  // The focus is dropped without a call to FocusOut.
  if (Find(focused_) == entries_.end()) focused_ = nullptr;
}

void CFocusChain::Clear() {
  if (!CInputManager::Instance().IsEventLoopStopped()) Unfocus(focused_);
  // The FocusOut handler may have set a new focus.
  focused_ = nullptr;
  entries_.clear();
}

CView* CFocusChain::GetFocused() {
  if (focused_ && Find(focused_)->enabled) return focused_;
  // The first enabled view gets the focus, but this call still returns null; the next one can
  // return that view.
  FocusFirst();
  return nullptr;
}

void CFocusChain::SetFocus(CView* view) {
  const auto can_focus = [this](const CView* view) {
    const Position entry = Find(view);
    return entry != entries_.end() && entry->enabled;
  };
  if (!can_focus(view)) return;
  // A weak reference turns null if the view dies in the handler, and can_focus then fails.
  const WeakRef<CView> target = view;
  Unfocus(focused_);
  // Losing the focus runs a handler, which may have changed anything.
  if (!can_focus(target)) return;
  focused_ = target;
  view->FocusIn();
}

void CFocusChain::Unfocus(CView* view) {
  if (!view || view != focused_) return;
  // Cleared before the handler runs, so a nested Unfocus of the same view does nothing.
  focused_ = nullptr;
  view->FocusOut();
}

CView* CFocusChain::Navigate(FocusTarget target) {
  DropDestroyedViews();
  if (entries_.empty()) return nullptr;
  switch (target) {
    case FocusTarget::Previous:
      if (!focused_) return nullptr;
      // A reverse iterator points to the element before its base, so the search begins just ahead
      // of the focused view. It does not wrap around at either end.
      return FirstEnabled(std::make_reverse_iterator(Find(focused_)), entries_.rend());
    case FocusTarget::Next:
      if (!focused_) return nullptr;
      return FirstEnabled(Find(focused_) + 1, entries_.end());
    case FocusTarget::First: return entries_.front().view;
    case FocusTarget::Last: return entries_.back().view;
    case FocusTarget::LastEnabled: return FirstEnabled(entries_.rbegin(), entries_.rend());
    case FocusTarget::FirstEnabled: return FirstEnabled(entries_.begin(), entries_.end());
    case FocusTarget::Focused: return focused_;
  }
  return nullptr;
}

}  // namespace gui
