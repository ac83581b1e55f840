/*
 * Collects notified listeners in one shared list and runs them when Flush is called. A flag in
 * each listener keeps it from being queued twice, and weak references let it die while it waits.
 */
#include "gui/core/view_listener.h"

#include <algorithm>

namespace gui {
namespace {

/// Listeners that keep notifying each other go on in the next pass, so that input is still read.
constexpr int kMaxRounds = 32;

}  // namespace

CViewListener::CViewListener(std::function<void()> update)
    : update_(std::move(update)), serial_(CDeferredUpdateList::Instance().next_serial_++) {}

void CViewListener::OnNotify() {
  if (!std::exchange(pending_, true)) CDeferredUpdateList::Instance().pending_.push_back(this);
}

void CViewListener::OnDeferredUpdate() {
  if (update_) update_();
}

CDeferredUpdateList& CDeferredUpdateList::Instance() {
  static auto& list = *new CDeferredUpdateList;
  return list;
}

void CDeferredUpdateList::Flush() {
  for (int round = 0; round < kMaxRounds && !pending_.empty(); ++round) {
    std::vector<WeakRef<CViewListener>> due = std::exchange(pending_, {});
    // The comparison below dereferences the entries, so dead ones must go first.
    std::erase(due, nullptr);
    std::sort(due.begin(), due.end(),
              [](const auto& a, const auto& b) { return a->serial_ > b->serial_; });
    for (const WeakRef<CViewListener>& entry : due) {
      if (const Ref<CViewListener> listener = entry.Lock()) {
        // Cleared before the update, so that a change the update causes queues the listener again.
        listener->pending_ = false;
        listener->OnDeferredUpdate();
      }
    }
  }
}

}  // namespace gui
