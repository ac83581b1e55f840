#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gui/core/ref.h"

namespace gui {

/// What a view tells its listeners. A listener hears every change that shares a bit with its mask.
enum class ViewChange : uint8_t {
  X = 1,
  Y = 2,
  Width = 4,
  Height = 8,
  Invalidated = 16,
  Raised = Invalidated | X,
  LaidOut = Invalidated | Y,
};

constexpr ViewChange operator|(ViewChange a, ViewChange b) {
  return static_cast<ViewChange>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

/// Reacts to changes of a view later, from the event loop, and once however often it was notified.
class CViewListener : public RefCounted {
 public:
  /// Give it a function, or derive from it and override `OnDeferredUpdate`.
  explicit CViewListener(std::function<void()> update = nullptr);

  void OnNotify();

 protected:
  virtual void OnDeferredUpdate();

 private:
  friend class CDeferredUpdateList;

  std::function<void()> update_;
  uint64_t serial_;
  bool pending_ = false;
};

/// The listeners that were notified and have not yet reacted.
class CDeferredUpdateList {
 public:
  static CDeferredUpdateList& Instance();

  /// Runs them, the most recently created first, and then those that this notified.
  void Flush();

 private:
  friend class CViewListener;

  std::vector<WeakRef<CViewListener>> pending_;
  uint64_t next_serial_ = 0;
};

}  // namespace gui
