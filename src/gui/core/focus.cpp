/*
 * Gives access to the current key record and passes focus requests on to the key listeners of the
 * input manager, among them the focus chain of the pointer router.
 */
#include "gui/core/focus.h"

namespace gui {
namespace {

template <typename Function>
void Broadcast(Function function) {
  CInputManager::Instance().KeyListeners().ForEach(function);
}

}  // namespace

char16_t CurrentKeyChar() { return CurrentKeyRecord()->UnicodeChar; }

uint16_t CurrentKeyScan() { return CurrentKeyRecord()->ScanCode; }

const KeyRecord* CurrentKeyRecord(bool need_extended) {
  CInputManager& input = CInputManager::Instance();
  // Null comes back only when extended key codes are asked for and the input manager has none.
  return need_extended && !input.HasExtendedKeyCodes() ? nullptr : &input.GetKeyRecord();
}

CView* BroadcastNavigate(FocusTarget target) {
  CView* result = nullptr;
  Broadcast([&](KeyListener& listener) {
    // Every listener is asked, and the last one that finds a view wins: answers A, null, B give B.
    if (CView* found = listener.Navigate(target)) result = found;
  });
  return result;
}

void BroadcastMoveRange(std::span<CView* const> views) {
  Broadcast([&](KeyListener& listener) { listener.MoveRange(views); });
}

void BroadcastInsertRange(CView* anchor, std::span<CView* const> views) {
  Broadcast([&](KeyListener& listener) { listener.InsertRange(anchor, views); });
}

void BroadcastRemoveRange(CView* anchor, std::span<CView* const> views) {
  Broadcast([&](KeyListener& listener) { listener.RemoveRange(anchor, views); });
}

}  // namespace gui
