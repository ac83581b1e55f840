// The fan page. Profiles and curve types take effect at once, an edited Manual curve with "Apply";
// all of it is stored when the user saves.

#include <algorithm>

#include "engine/hii_strings.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/fan_coordinates.h"
#include "gui/pages/board/user_access.h"
#include "gui/pages/dashboard/dashboard.h"
#include "gui/pages/fan_tools.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/controls/buttons/check_box.h"
#include "gui/widgets/controls/gauges/fan_curve_chart.h"
#include "strings/driver.h"
#include "uefi/handle.h"
#include "utilities/fans/fan_control.h"
#include "utilities/fans/fan_page_layout.h"

namespace utilities {
namespace {

using namespace gui;
using platform::kFanCount;

constexpr struct {
  uint16_t name;
  DashboardItem speed;
} kFans[kFanCount] = {{str::FanTabCpu, DashboardItem::Fan1},
                      {str::FanTabChassis1, DashboardItem::Fan2},
                      {str::FanTabChassis2, DashboardItem::Fan3}};

constexpr struct {
  FanProfile profile;
  FanItem button;
} kProfiles[] = {{FanProfile::Standard, FanItem::Standard},
                 {FanProfile::Silent, FanItem::Silent},
                 {FanProfile::Turbo, FanItem::Turbo},
                 {FanProfile::FullSpeed, FanItem::FullSpeed},
                 {FanProfile::Manual, FanItem::Manual}};

struct FanPage {
  WeakRef<PageNode> root;
  std::array<PageNode*, kFanCount> tabs{};
  std::array<PageNode*, kFanCount> charts{};
  size_t current = 0;
  /// The focus is in the list of fans, so the controls of the current one rest.
  bool choosing_fan = false;
};

FanPage page;

PageNode& Part(FanItem item) { return *FindNodeById(*page.root, item); }

CFanCurveChart& Chart(size_t fan = page.current) {
  return *page.charts[fan]->GetWidgetAs<CFanCurveChart>();
}

bool IsManual() { return Chart().GetProfile() == FanProfile::Manual; }

FanCurveBlock CurveOf(const FanCurveBlock& points) {
  const FanPlot plot = Chart().GetPlot();
  return FromChartCoordinates(points, plot.width, plot.height);
}

bool IsManualCurveChanged() {
  CFanCurveChart& chart = Chart();
  return CurveOf(chart.GetPoints()) != CurveOf(chart.GetRecord().manual) ||
         chart.pending_fan_off != (chart.GetRecord().fan_off_allowed != 0);
}

/// The live curves as a chart draws them, with no point of Manual below the fan's minimum.
FanCurveRecord ChartRecordOf(size_t fan) {
  FanCurveRecord record = LiveFanCurves(fan);
  for (uint32_t& celsius : record.manual.temperature)
    celsius = std::max(celsius, record.minimum_temperature);
  for (uint32_t& duty : record.manual.duty) duty = std::max(duty, record.minimum_duty);
  record.manual.duty.back() = platform::kFullDuty;
  const FanPlot plot = Chart(fan).GetPlot();
  return BlocksToChart(record, plot.width, plot.height);
}

void LoadChart(size_t fan, FanProfile profile) {
  const FanCurveRecord record = ChartRecordOf(fan);
  const PropertyNode property[] = {{Property::CurveRecord, &record}};
  CFanCurveChart& chart = Chart(fan);
  chart.ApplyProperties(property);
  // Only in Manual do the points go to their places.
  chart.SetMode(FanProfile::Manual);
  chart.RestorePoints();
  chart.SetMode(profile);
}

void LoadAllCharts() {
  for (size_t fan = 0; fan < kFanCount; ++fan) LoadChart(fan, LiveFanCurves(fan).profile);
}

void RefreshPage() {
  Part(FanItem::FanOffBox).GetWidgetAs<CCheckBox>()->SetChecked(Chart().pending_fan_off);
  RefreshChangedValues(*page.root);
  FlushNodeUpdates(*page.root);
}

/// Shows the current fan's choices, and puts the focus on its profile.
void FocusProfileButton() {
  PageNode* chosen = nullptr;
  for (const auto& [profile, button] : kProfiles) {
    if (profile == Chart().GetProfile()) chosen = &Part(button);
    MarkChosen(Part(button), profile == Chart().GetProfile());
  }
  for (size_t fan = 0; fan < kFanCount; ++fan) MarkChosen(*page.tabs[fan], fan == page.current);
  page.choosing_fan = false;
  RefreshPage();
  if (chosen) FocusNode(*chosen);
}

void ApplyCurrentFan() {
  CFanCurveChart& chart = Chart();
  ApplyFanProfile(page.current, chart.GetProfile(), CurveOf(chart.GetPoints()),
                  chart.pending_program_kind, chart.pending_fan_off);
  RefreshFanPreview();
}

void OnFanApply() {
  if (IsManual()) Chart().SavePoints();
  ApplyCurrentFan();
  FocusProfileButton();
}

void OnFanUndo() {
  Chart().pending_fan_off = Chart().GetRecord().fan_off_allowed != 0;
  Chart().RestorePoints();
  FocusProfileButton();
}

void OnFanTab(size_t fan) {
  page.current = fan;
  FocusProfileButton();
}

void OnFanProfileButton(FanProfile profile) {
  CFanCurveChart& chart = Chart();
  chart.SetMode(profile);
  if (profile == FanProfile::Manual) {
    SelectFanCurveTable(page.current, chart.pending_program_kind);
    chart.GetRecord().manual = ChartRecordOf(page.current).manual;
    chart.RestorePoints();
  }
  ApplyCurrentFan();
  FocusProfileButton();
}

void OnCurveTypeSwitch(const WidgetValue& is_pwm) {
  const bool fan_off = !is_pwm.Number(1) && Chart().pending_fan_off;
  SelectFanCurveTable(page.current, is_pwm.Number(1) ? platform::kPwmPreset : platform::kDcPreset);
  LoadChart(page.current, Chart().GetProfile());
  Chart().pending_fan_off = fan_off;
  OnFanApply();
}

void OnFanOffTickBox() {
  CFanCurveChart& chart = Chart();
  chart.pending_fan_off = !chart.pending_fan_off;
  chart.GetView()->Invalidate();
  RefreshPage();
}

void OnOptimizeAll() {
  EFI_HANDLE handle = nullptr;
  uefi::InstallMarker(handle, platform::FanTuneRequestGuid);
  tools::InitFanControl();
  RefreshFanPreview();
  LoadAllCharts();
  FocusProfileButton();
}

void OnFanExit() {
  if (CurrentPageRoot) SwitchToPage(*CurrentPageRoot);
}

/// For the current fan's controls, which also follow how far the user may change that fan.
ControlState OperableIf(bool condition) {
  const ControlState access = FanAccess(page.current);
  if (access != ControlState::Normal) return access;
  return condition && !page.choosing_fan ? ControlState::Normal : ControlState::Disabled;
}

ControlState OptimizeAllAccess() {
  ControlState access = ControlState::Normal;
  for (size_t fan = 0; fan < kFanCount; ++fan) access = Stricter(access, FanAccess(fan));
  return access;
}

ControlState ShownIf(bool condition, ControlState state = ControlState::Normal) {
  return condition ? state : ControlState::Hidden;
}

void AddFan(size_t fan) {
  PageNode& tab = AddFanTab(*page.root, kFans[fan].name,
                            [fan] { return GetDashboardItemText(kFans[fan].speed).value_or(u""); });
  tab.OnActivate([fan] { OnFanTab(fan); });
  tab.data.on_focus = [](bool inside) {
    page.choosing_fan = inside;
    if (ShownPage() == page.root) RefreshPage();
  };
  page.tabs[fan] = &tab;
  page.charts[fan] = &AddFanChart(*page.root).OnActivate(RefreshPage).SetState([fan] {
    return ShownIf(fan == page.current, OperableIf(IsManual()));
  });
}

void ConnectCurveControls() {
  using enum FanItem;
  Part(ActiveIcon).SetState([] { return ShownIf(!page.choosing_fan); });
  Part(IdleIcon).SetState([] { return ShownIf(page.choosing_fan); });
  Part(FanName).ShowText([] { return engine::OwnText(kFans[page.current].name); });
  Part(PointHint).SetState([] { return ShownIf(IsManual(), OperableIf(true)); });
  Part(CurveTypeSwitch)
      .ShowValue(
          WidgetStyleCode::Boolean,
          [] {
            return WidgetValue::FromNumber(Chart().pending_program_kind == platform::kPwmPreset);
          })
      .SetState([] {
        return ShownIf(Chart().pending_program_kind != platform::kFixedProgramKind,
                       OperableIf(true));
      })
      .data.on_activate = OnCurveTypeSwitch;
  for (const auto& row : kProfiles) {
    Part(row.button).SetState([] { return OperableIf(true); }).OnActivate([&row] {
      OnFanProfileButton(row.profile);
    });
  }

  const auto fan_off_state = [] {
    return ShownIf(Chart().GetRecord().fan_off_offered, OperableIf(IsManual()));
  };
  Part(FanOffBox).SetState(fan_off_state).OnActivate(OnFanOffTickBox);
  Part(FanOffLabel).SetState(fan_off_state);
  const auto edit_state = [] { return OperableIf(IsManual() && IsManualCurveChanged()); };
  Part(Undo).SetState(edit_state).OnActivate(OnFanUndo);
  Part(Apply).SetState(edit_state).OnActivate(OnFanApply);
}

void FanControlPage() {
  if (page.root) ReleasePage(*page.root);
  PageNode& root = KeepFullPage(BuildFanPageItems());
  page = {.root = &root};
  for (size_t fan = 0; fan < kFanCount; ++fan) AddFan(fan);
  ConnectCurveControls();
  Part(FanItem::OptimizeAll).SetState(OptimizeAllAccess).OnActivate(OnOptimizeAll);
  Part(FanItem::Exit).OnActivate(OnFanExit);
  root.data.on_cancel = OnFanExit;
  root.data.on_tick = RefreshPage;
}

}  // namespace
}  // namespace utilities

void gui::OpenFanPage() {
  using namespace utilities;
  tools::InitFanControl();
  FanControlPage();
  ShowPage(*page.root);
  LoadAllCharts();
  FocusProfileButton();
}
