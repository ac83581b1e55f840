// The view's place in the tree: children, searches and listeners.

#include "gui/core/view.h"

#include <algorithm>

#include "gui/core/compositing/surface.h"
#include "gui/core/widget.h"

namespace gui {
namespace {

using Relative = CView* (CView::*)() const;

// Walks from `start` along its siblings in one direction, looking into each visible view before
// going on to the next. `start` itself can be the result, and an invisible view rules out its
// whole subtree. The search does not climb to the parent, so it ends with null after the last
// sibling.
CView* FindFocusable(CView* start, Relative sibling, Relative child) {
  for (CView* view = start; view; view = (view->*sibling)()) {
    if (!view->IsVisible()) continue;
    if (view->GetOwner() && view->IsFocusable() && view->IsEnabled()) return view;
    // This goes on from the preferred child through the siblings after it; the next line starts at
    // the end of the list, to reach those before it. With children A, B, C and B preferred, a
    // forward search tries B, C and then A.
    if (CView* found = FindFocusable(view->GetPreferredChild(), sibling, child)) return found;
    if (CView* found = FindFocusable((view->*child)(), sibling, child)) return found;
  }
  return nullptr;
}

}  // namespace

CView::CView(CView* parent) {
  if (!parent) return;
  // The colour is copied once; a later SetTextColour on the parent does not reach this view.
  text_colour_ = parent->text_colour_;
  parent->AddChild(this);
}

CView::~CView() {
  // The layout goes first, so that children removed by the widget's destructor are not reported to
  // it.
  layout_ = nullptr;
  // Passing null makes the widget delete itself, while the children are still linked. `owner_` is
  // cleared beforehand, so nothing that runs meanwhile reaches the dying widget through this view.
  if (CWidget* owner = std::exchange(owner_, nullptr)) owner->SetView(nullptr);
  while (first_child_) Unlink(first_child_);
  DestroySurface(surface_);
}

bool CView::SetOwner(CWidget* owner) {
  if (owner == owner_) return true;
  // A new owner must already point to this view, and the view must be free. An owner is let go
  // only once it points elsewhere, so CWidget::SetView changes its own pointer before it calls
  // this.
  if (owner ? owner_ || owner->view_ != this : owner_->view_ == this) return false;
  owner_ = owner;
  return true;
}

std::vector<Ref<CView>> CView::GetChildren() const {
  std::vector<Ref<CView>> children;
  for (CView* child = first_child_; child; child = child->next_sibling_) children.push_back(child);
  return children;
}

std::vector<Ref<CView>> CView::GetLineage() {
  std::vector<Ref<CView>> lineage;
  for (CView* view = this; view; view = view->parent_) lineage.push_back(view);
  return lineage;
}

// Puts an unlinked child in front of `before`, or last if that is null. Forward links own the
// views and backward links are plain pointers. `backward` and `forward` are the two links that
// meet at the gap: putting B before C in A, C changes C's backward link and A's forward link.
void CView::Link(Ref<CView> child, CView* before) {
  CView*& backward = before ? before->prev_sibling_ : last_child_;
  Ref<CView>& forward = backward ? backward->next_sibling_ : first_child_;
  child->parent_ = this;
  child->prev_sibling_ = std::exchange(backward, child.get());
  child->next_sibling_ = std::move(forward);
  forward = std::move(child);
}

// Hands back the reference that the list held; if it is the last one, dropping it destroys the
// child. The preferred child and the origin stay as they are, so Restack can unlink and link again
// without losing them.
Ref<CView> CView::Unlink(CView* child) {
  CView*& backward = child->next_sibling_ ? child->next_sibling_->prev_sibling_ : last_child_;
  Ref<CView>& forward = child->prev_sibling_ ? child->prev_sibling_->next_sibling_ : first_child_;
  child->parent_ = nullptr;
  backward = std::exchange(child->prev_sibling_, nullptr);
  return std::exchange(forward, std::move(child->next_sibling_));
}

CView* CView::AddChild(CView* child) {
  // A view cannot hold itself.
  if (IsWithin(this, child)) return child;
  // Leaving the former parent may drop the last other reference.
  const Ref<CView> hold = child;
  child->RemoveFromParent();
  Link(child, nullptr);
  child->AdoptOrigin();
  return child;
}

void CView::AddToLayout(CView* child) {
  // The local reference keeps the layout alive even if the call replaces `layout_`.
  if (const Ref<ChildLayout> layout = layout_) layout->ChildAdded(*this, *child);
}

void CView::RemoveChild(CView* child) {
  if (!child || child->parent_ != this) return;
  // This must come before unlinking, because exposing goes through `parent_` to drop the cached
  // pictures above.
  child->ExposeSubtree();
  const Ref<CView> hold = Unlink(child);
  child->origin_view_ = nullptr;
  if (preferred_child_ == child) preferred_child_ = nullptr;
  if (const Ref<ChildLayout> layout = layout_) layout->ChildRemoved(*this, *child);
}

void CView::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(this);
}

void CView::SetParent(CView* parent) {
  if (parent) {
    parent->AddChild(this);
  } else {
    RemoveFromParent();
  }
}

void CView::Restack(CView* child, CView* before) {
  // Nothing moves if the child already stands there. With a null `before`, that is the case when
  // it is the last child.
  if (child->parent_ != this || child == before || child->next_sibling_ == before) return;
  Link(Unlink(child), before);
  child->ExposeSubtree();
}

// The last child is the front one, which HitTest also asks first.
void CView::BringChildToFront(CView* child) { Restack(child, nullptr); }

void CView::SendChildToBack(CView* child) { Restack(child, first_child_); }

bool CView::SetNextSibling(CView* sibling) {
  if (!parent_ || sibling == this || (sibling && sibling->parent_ != parent_)) return false;
  parent_->Restack(this, sibling);
  return true;
}

bool CView::SetPrevSibling(CView* sibling) {
  if (!parent_ || sibling == this || (sibling && sibling->parent_ != parent_)) return false;
  // The place after a sibling is the place before its successor; a null sibling means the very
  // first place.
  parent_->Restack(this, sibling ? sibling->next_sibling_.get() : parent_->first_child_.get());
  return true;
}

bool CView::SetFirstChild(CView* child) {
  if (!child || child->parent_ != this) return false;
  SendChildToBack(child);
  return true;
}

bool CView::SetLastChild(CView* child) {
  if (!child || child->parent_ != this) return false;
  BringChildToFront(child);
  return true;
}

void CView::Raise() {
  if (parent_) parent_->BringChildToFront(this);
  NotifyListeners(ViewChange::Raised);
}

void CView::Lower() {
  if (parent_) parent_->SendChildToBack(this);
}

CView* CView::FindById(uint32_t id) {
  if (id_ == id) return this;
  for (CView* child = first_child_; child; child = child->next_sibling_) {
    if (CView* found = child->FindById(id)) return found;
  }
  return nullptr;
}

// Children are asked before the view itself, front to back. A child that sticks out of its parent
// can be hit unless the parent clips its children.
CView* CView::HitTest(int screen_x, int screen_y, bool only_accepting_pointer) {
  if (!visible_) return nullptr;
  const bool inside = Contains(screen_x, screen_y);
  if (clip_children_ && !inside) return nullptr;
  for (CView* child = last_child_; child; child = child->prev_sibling_) {
    CView* hit = child->HitTest(screen_x, screen_y, only_accepting_pointer);
    // Each level filters the hits of its children but not itself, so the outermost call may return
    // a view that does not accept the pointer.
    if (hit && (hit->accepts_pointer_ || !only_accepting_pointer)) return hit;
  }
  return inside ? this : nullptr;
}

CView* CView::FindNextFocusable(CView* start) {
  return FindFocusable(start, &CView::GetNextSibling, &CView::GetFirstChild);
}

CView* CView::FindPrevFocusable(CView* start) {
  return FindFocusable(start, &CView::GetPrevSibling, &CView::GetLastChild);
}

// Moves the mark to the view at the end of the chain of preferred children. The old mark goes
// first, and without a preferred child no view is marked afterwards.
void CView::MarkPreferredChain() {
  if (!marking_enabled_) return;
  // SetMarked calls into widgets, which may remove this view.
  const Ref<CView> hold = this;
  if (const Ref<CView> earlier = std::exchange(marked_view_, nullptr).Lock()) {
    earlier->SetMarked(false);
  }
  Ref<CView> end = preferred_child_.Lock();
  if (!end) return;
  while (end->preferred_child_) end = end->preferred_child_.Lock();
  marked_view_ = end;
  end->SetMarked(true);
}

void CView::SetMarked(bool marked) {
  marked_ = marked;
  if (owner_) owner_->OnMarkChanged();
}

void CView::AddListener(Ref<CViewListener> listener, ViewChange mask) {
  listeners_.push_back({std::move(listener), mask});
}

void CView::RemoveListener(const CViewListener* listener) {
  // Only the first match goes, so a listener added twice needs two removals.
  const auto entry = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& entry) {
    return entry.listener.get() == listener;
  });
  if (entry != listeners_.end()) listeners_.erase(entry);
}

void CView::NotifyListeners(ViewChange change) {
  // OnNotify only queues the listener, so no update can alter this list during the loop.
  for (const auto& [listener, mask] : listeners_) {
    // One shared bit is enough: Raised is 17, so a mask of Invalidated, 16, hears it too.
    if (static_cast<uint8_t>(mask) & static_cast<uint8_t>(change)) listener->OnNotify();
  }
}

}  // namespace gui
