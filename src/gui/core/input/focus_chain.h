#pragma once

#include <vector>

#include "gui/core/input_listeners.h"
#include "gui/core/ref.h"

namespace gui {

/// The views that can take the keyboard focus, in display order. A key goes to the focused view
/// and then, until it is handled, to its ancestors. Destroyed views drop out by themselves.
class CFocusChain final : public KeyListener {
 public:
  void OnKey(ActionCode action) override;
  void AddOrUpdate(CView* view, bool enabled) override;
  void FocusFirst() override;
  void MoveRange(std::span<CView* const> views) override;
  void InsertRange(CView* anchor, std::span<CView* const> views) override;
  void RemoveRange(CView* anchor, std::span<CView* const> views) override;
  void Clear() override;
  CView* GetFocused() override;
  void SetFocus(CView* view) override;
  void Unfocus(CView* view) override;
  CView* Navigate(FocusTarget target) override;

 private:
  struct Entry {
    WeakRef<CView> view;
    bool enabled;
  };
  using Position = std::vector<Entry>::iterator;

  void DropDestroyedViews();
  Position Find(const CView* view);

  std::vector<Entry> entries_;
  WeakRef<CView> focused_;
};

}  // namespace gui
