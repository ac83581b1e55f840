#pragma once

#include "gui/core/ref.h"
#include "gui/core/view.h"

namespace gui {

/// The view whose control last got the focus. Controls set it; containers read and overwrite it.
inline WeakRef<CView> CurrentFocusView;

}  // namespace gui
