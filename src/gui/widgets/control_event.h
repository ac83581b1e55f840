#pragma once

#include <functional>

#include "gui/widgets/widget_value.h"
#include "platform/action_code.h"

namespace gui {

/// What a control is bound to. The page layer derives its item record from this and gets it back
/// with every event; the widgets never look inside.
struct ActionData {};

enum class ControlEventCode {
  Activate,       ///< A click, Enter or a choice. The value is the control's new value, if any.
  Cancel,         ///< Esc in a list or on a page, or a click outside a list.
  Key,            ///< A key that a page has no use for, or one typed into a password.
  Tick,           ///< A page's periodic tick.
  PauseRefresh,   ///< A picker opened: values must not be refreshed under it.
  ResumeRefresh,  ///< The picker closed.
  RowFocusIn,     ///< The focus entered a panel.
  RowFocusOut,    ///< The focus left a panel.
  FocusIn,
  FocusOut,
  PointerEntered,
  PointerLeft,
  FocusedRecord,  ///< The focus moved inside the setup tab area, to `record`.
  EditingStarted,
  LabelClicked,
};

/// What a control tells its owner. The callback may answer through `character` and `handled`.
struct ControlEvent {
  ControlEventCode code;
  WidgetValue value{};
  platform::ActionCode key{};    ///< Key: which action the key stands for.
  char16_t character = 0;        ///< Key in a password: the callback may replace it.
  ActionData* record = nullptr;  ///< FocusedRecord.
  bool handled = false;          ///< Key on a page: set it to keep the key from the outer pages.
};

using ActionCallback = std::function<void(ActionData* data, ControlEvent& event)>;

}  // namespace gui
