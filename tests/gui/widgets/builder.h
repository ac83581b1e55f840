#pragma once

#include <initializer_list>
#include <string>

#include "gui/widgets/control.h"
#include "gui/widgets/looks.h"
#include "gui/widgets/text_label.h"

// Builds controls in the order of the page layer.

namespace test {

using Style = std::initializer_list<gui::PropertyNode>;

/// Creates a control with action data and a style, but without value and state yet.
template <typename T>
T* Create(gui::CView* parent, Style style) {
  const gui::Ref<T> control = gui::Make<T>(parent);
  control->SetActionData(control.get());
  control->ApplyProperties(gui::BuildPropertyList(style));
  return control.get();
}

/// Gives `control` a state, and its place in the focus chain if it is focusable.
inline void SetState(gui::CControl* control, gui::ControlState state = gui::ControlState::Normal) {
  control->SetState(state);
  control->RegisterFocus();
}

/// Creates a control that is ready for use, and shows `text` if there is any.
template <typename T>
T* Add(gui::CView* parent, Style style, std::u16string_view text = {}) {
  T* control = Create<T>(parent, style);
  if (!text.empty()) {
    control->SetStyleCode(gui::WidgetStyleCode::Text);
    control->SetValueText(gui::WidgetValue::FromText(text));
  }
  SetState(control);
  return control;
}

template <typename T>
T* Add(gui::CControl* container, Style style, std::u16string_view text = {}) {
  return Add<T>(container->GetContentView(), style, text);
}

}  // namespace test
