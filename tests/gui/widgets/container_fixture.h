#pragma once

#include <gmock/gmock.h>

#include <vector>

#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/control.h"
#include "tests/gui/widgets/builder.h"
#include "tests/support/gui_fixture.h"

namespace test {

/// A page that covers the screen, and plain focusable items to put into containers.
class ContainerFixture : public GuiFixture {
 protected:
  /// Longer than any scroll into sight.
  static constexpr uint64_t kScrollMs = 120;

  static gui::CTextLabel* AddItem(gui::CControl* parent, int width = 100, int height = 40) {
    using gui::Property;
    return Add<gui::CTextLabel>(
        parent,
        {{Property::Width, width}, {Property::Height, height}, {Property::Focusable, true}});
  }
  static std::vector<gui::CControl*> AddItems(gui::CControl* parent, int count) {
    std::vector<gui::CControl*> items;
    while (count-- > 0) items.push_back(AddItem(parent));
    return items;
  }

  static void Focus(const gui::CControl* control) { gui::MoveFocusTo(control->GetView()); }
  static gui::CControl* Focused() {
    return gui::ControlOf(gui::CControl::NavigateFocus(gui::FocusTarget::Focused));
  }
  /// Presses `key` and returns what has the focus then.
  static gui::CControl* After(sandbox::Key key) {
    Press(key);
    return Focused();
  }

  /// Collects what `control` reports in `events_`.
  void Listen(gui::CControl* control) {
    control->SetActionCallback(
        [this](gui::ActionData*, gui::ControlEvent& event) { events_.push_back(event); });
  }
  std::vector<gui::ControlEventCode> TakeEventCodes() {
    std::vector<gui::ControlEventCode> codes;
    for (const gui::ControlEvent& event : std::exchange(events_, {})) codes.push_back(event.code);
    return codes;
  }

  std::vector<gui::ControlEvent> events_;
  gui::CPageContainer* const page_ = Add<gui::CPageContainer>(
      Desktop(), {{gui::Property::Width, 1024}, {gui::Property::Height, 768}});
};

}  // namespace test
