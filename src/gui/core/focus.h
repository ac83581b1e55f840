#pragma once

// What widgets need of the keyboard: the key being delivered, and the focus chains.

#include <cstdint>
#include <span>

#include "gui/core/input_listeners.h"
#include "gui/core/input_manager.h"
#include "gui/core/ref.h"

namespace gui {

/// The view whose control last got the focus. Controls set it; containers read and overwrite it.
inline WeakRef<CView> CurrentFocusView;

char16_t CurrentKeyChar();
uint16_t CurrentKeyScan();
/// Null when `need_extended` is set and the firmware has no extended key codes.
const KeyRecord* CurrentKeyRecord(bool need_extended = false);

/// Finds a view of the focus chain without moving the focus. Null when there is none.
CView* BroadcastNavigate(FocusTarget target);
void BroadcastMoveRange(std::span<CView* const> views);
void BroadcastInsertRange(CView* anchor, std::span<CView* const> views);
void BroadcastRemoveRange(CView* anchor, std::span<CView* const> views);

}  // namespace gui
