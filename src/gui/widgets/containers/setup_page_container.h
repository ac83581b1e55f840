#pragma once

#include "gui/widgets/containers/page_container.h"

namespace gui {

/// The tab area of setup: a tab bar and the pages of the tabs. Left and Right go to the tab bar,
/// and every move of the focus inside a page is reported as `FocusedRecord`.
class CTarnSetupPageContainer final : public CPageContainer {
 public:
  static constexpr char kClassName[] = "CTarnSetupPageContainer";

  explicit CTarnSetupPageContainer(CView* parent);

  bool OnEvent(ActionCode) override { return false; }
  void OnCommand(WidgetCommand command) override;

 private:
  void ForwardToTabBar(ActionCode action);
  void ReportFocusedRecord();

  /// A tab bar that does not wrap hands Left back at its first tab.
  bool forwarding_ = false;
};

}  // namespace gui
