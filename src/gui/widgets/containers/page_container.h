#pragma once

#include "gui/core/timer.h"
#include "gui/widgets/containers/container.h"

namespace gui {

/// What the arrow keys do between the items of a page container. Left and Right move between them
/// in every mode but the last.
enum class PageNavigationMode {
  Wrap,            ///< So do Up and Down. The ends wrap around.
  Nested,          ///< So do Up and Down. At the ends the enclosing container takes over.
  Row,             ///< Up and Down do nothing; Tab cycles. At the ends as for Nested.
  RowLeavingDown,  ///< The ends wrap around, and Down leaves.
  RowLeavingUp,    ///< The ends wrap around, and Up leaves.
  RowLeavingBoth,  ///< The ends wrap around, and Up and Down leave.
  ClosedRow,       ///< Up and Down do nothing, and the ends stop the focus.
  Spatial,         ///< Each arrow goes to the nearest item that lies that way; Tab cycles.
  Transparent,     ///< Everything goes to the enclosing container.
};

/// A page or one of its panes. It reports `Tick`, and the keys that nothing in it uses: Enter as
/// `Activate`, Esc as `Cancel` and the others as `Key`.
class CPageContainer : public CContainer, private IAnimationClient {
 public:
  static constexpr char kClassName[] = "CPageContainer";

  explicit CPageContainer(CView* parent);

  /// Slides the page in from the right or, with `fade_out`, fades it out and hides it.
  void StartSlideIn();
  /// Takes a running slide or fade to its end.
  void FinishSlide();

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return GetView(); }
  bool OnEvent(ActionCode action) override;
  void OnTimer(int timer_id) override;
  void OnCommand(WidgetCommand command) override;

  /// Cleared when the fade has ended.
  bool fade_out = false;

 protected:
  ~CPageContainer() override;

 private:
  /// Shows the page as the slide or fade begins: the page that comes to the right of where it
  /// stands, transparent, and the page that leaves whole.
  void PlaceForSlide();
  void OnAnimationStep(uint32_t id, double value) override;
  void OnAnimationEnd(uint32_t id) override;

  void FocusEnd();
  bool ReportKey(ActionCode action);
  void OnFocusGained();
  void OnUpOrDown(WidgetCommand command, Direction direction);
  void Move(WidgetCommand command, Direction direction);
  CView* FindNeighbourThatWay(WidgetCommand command);

  PageNavigationMode mode_ = PageNavigationMode::Nested;
  Timer tick_timer_;
  CAnimation slide_;
  /// Where the page stood before its first slide.
  std::optional<Point> origin_;
};

}  // namespace gui
