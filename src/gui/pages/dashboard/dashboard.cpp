#include "gui/pages/dashboard/dashboard.h"

#include "gui/core/input_manager.h"
#include "gui/core/timer.h"
#include "gui/pages/dashboard/boot_priority.h"
#include "gui/pages/dashboard/cards.h"
#include "gui/pages/dashboard/fact_cards.h"
#include "gui/pages/dashboard/monitor_cards.h"
#include "gui/pages/dashboard/tuning_card.h"
#include "gui/pages/dialogs/boot_menu.h"
#include "gui/pages/fan_tools.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/frame/bars.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/control.h"
#include "platform/built_in_action.h"
#include "strings/driver.h"

namespace gui {
namespace {

using platform::BuiltInAction;

/// With the page's own timer beside that of every shown page, the monitor steps twice a second.
constexpr PropertyNode kRoot[] = {
    Include(look::kFullPage),
    {Property::NavigationMode, PageNavigationMode::Wrap},
    {Property::TickInterval, CTimerService::kTicksPerSecond},
};

constexpr PropertyNode kBootMenuButton[] = {
    Include(look::kButton),
    {Property::CornerRadius, theme::kCardRadius},
    {Property::Fill, theme::kPanel},
    {Property::FocusedFill, theme::kPanel},
    {Property::Border, theme::kPanel},
};

WeakRef<PageNode> QivDashboard;

std::function<void()> Running(BuiltInAction action) {
  return [action] { tools::RunGuiAction(static_cast<uint16_t>(action)); };
}

void AddHeaderButtons(PageNode& row) {
  AddLanguageButton(row);
  AddSearchButton(row);
  AddVyreButton(row);
}

void AddFooterButtons(PageNode& row) {
  AddBarButton(row, str::DefaultButton, picture::DefaultsIcon,
               Running(BuiltInAction::LoadOptimizedDefaults));
  AddBarButton(row, str::SaveExitButton, picture::SaveExitIcon,
               Running(BuiltInAction::SaveAndReset));
  AddBarButton(row, str::AdvancedModeButton, picture::AdvancedModeIcon, ShowAdvancedFrame);
  AddFaqButton(row);
}

/// Reads what can be changed elsewhere in setup.
void ReadSettings(bool memory_profile_disabled) {
  BuildBootPriorityList();
  UpdateDramProfileItem(memory_profile_disabled);
  ReadTuningMode();
  tools::InitFanControl();
  RefreshFanPreview();
}

/// New boot items join the chain at its end, where the arrow keys would go round in a circle.
void RebuildFocusChain() {
  CInputManager& input = CInputManager::Instance();
  const WeakRef<CView> focused = CControl::NavigateFocus(FocusTarget::Focused);
  input.ClearFocusChains();
  RegisterNodeFocus(*QivDashboard);
  input.SetFocus(focused);
  input.EnsureFocus();
}

}  // namespace

void BuildDashboard() {
  PageNode& root = KeepFullPage(Make<PageNode>(WidgetTypeCode::Page, kRoot));
  QivDashboard = &root;
  AddHeaderButtons(AddHeader(root, str::QivModeName));
  AddInformationCard(root);
  AddTemperatureCard(root);
  AddDiskCard(root);
  AddFanCard(root);
  AddMemoryCard(root);
  AddBootPriorityCard(root, AddTuningCard(root));
  root.Add(WidgetTypeCode::Button, kBootMenuButton)
      .Place(card::kBootMenu.left, card::kBootMenu.top, card::kBootMenu.Width(),
             card::kBootMenu.Height())
      .SetCaption(str::BootMenuButton)
      .OnActivate(ShowBootMenu);
  AddFooterButtons(AddFooter(root));

  root.data.on_tick = RefreshDashboardMonitor;
  root.data.on_shown = [](bool shown) { shown ? StartDashboardMonitor() : UpdateFanIcons(false); };
}

PageNode* Dashboard() { return QivDashboard; }

void ShowDashboard() {
  if (!QivDashboard) return;
  ReadSettings(false);
  SwitchToPage(*QivDashboard);
}

EFI_STATUS CommitDashboardChoices() {
  CommitTuningMode();
  return CommitDashboardBootOrder();
}

void ShowDefaultsOnDashboard() {
  if (!QivDashboard || CurrentPageRoot != Dashboard()) return;
  ReadSettings(true);
  RefreshCurrentPage();
  if (ShownPage() == Dashboard()) RebuildFocusChain();
}

}  // namespace gui
