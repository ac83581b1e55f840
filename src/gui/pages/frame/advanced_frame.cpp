#include "gui/pages/frame/advanced_frame.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/hii_strings.h"
#include "engine/setup_data.h"
#include "generated/pictures.h"
#include "gui/pages/dashboard/dashboard.h"
#include "gui/pages/forms/control_rows.h"
#include "gui/pages/forms/form_ids.h"
#include "gui/pages/forms/form_pages.h"
#include "gui/pages/frame/bars.h"
#include "gui/pages/frame/frame_layout.h"
#include "gui/pages/frame/hardware_monitor.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/activation.h"
#include "gui/pages/tree/item_table.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/containers/page_container.h"
#include "strings/driver.h"
#include "uefi/protocol/simple_text_input.h"

namespace gui {
namespace {

using theme::Grid;
using Widget = WidgetTypeCode;

enum class Item {
  Root,
  SetupArea,
  MenuBar,
  TabMarker,
  PageArea,
  HelpCard,
  HelpIcon,
  HelpLine,
  Monitor,
  MonitorIcon,
  MonitorTitle
};

constexpr ItemTableEntry<Item> kItems[] = {
    {Item::Root, Item::Root, Widget::Page},
    {Item::SetupArea, Item::Root, Widget::SetupPage},
    {Item::MenuBar, Item::SetupArea, Widget::HorizontalList},
    {Item::TabMarker, Item::SetupArea, Widget::Image},
    {Item::PageArea, Item::SetupArea, Widget::Page},
    {Item::HelpCard, Item::SetupArea, Widget::Page},
    {Item::HelpIcon, Item::HelpCard, Widget::Image},
    {Item::HelpLine, Item::HelpCard, Widget::TextLabel},
    {Item::Monitor, Item::SetupArea, Widget::Page},
    {Item::MonitorIcon, Item::Monitor, Widget::Image},
    {Item::MonitorTitle, Item::Monitor, Widget::TextLabel, str::HardwareMonitor},
};

constexpr int kMenuBarWidth = kDesignWidth - 2 * kPageMargin;
constexpr int kWidestTab = Grid(30);
constexpr int kTabMarkerHeight = 3;
/// Inside the setup area.
constexpr int kCardsY = kCardsTop - kHeaderHeight;

constexpr StyleTableRow<Item> kStyles[] = {
    {Item::Root, {Include(look::kFullPage), {Property::NavigationMode, PageNavigationMode::Row}}},
    {Item::SetupArea,
     {{Property::Y, kHeaderHeight},
      {Property::Width, kDesignWidth},
      {Property::Height, kFooterTop - kHeaderHeight}}},
    {Item::MenuBar,
     {{Property::X, kPageMargin},
      {Property::Width, kMenuBarWidth},
      {Property::Height, kTabsHeight},
      {Property::ActivateOnMove, true}}},
    {Item::TabMarker,
     {{Property::Y, kTabsHeight - kTabMarkerHeight},
      {Property::Height, kTabMarkerHeight},
      {Property::Background, theme::kAccent}}},
    {Item::PageArea,
     {Include(look::kCard),
      {Property::X, kPageMargin},
      {Property::Y, kCardsY},
      {Property::Width, kPageAreaWidth},
      {Property::Height, kPageAreaHeight},
      {Property::ClipChildren, true},
      {Property::NavigationMode, PageNavigationMode::Transparent}}},
    {Item::HelpCard,
     {Include(look::kCard),
      {Property::X, kPageMargin},
      {Property::Y, kCardsY + kCardsHeight - kHelpHeight},
      {Property::Width, kPageAreaWidth},
      {Property::Height, kHelpHeight}}},
    {Item::HelpIcon,
     {{Property::X, Grid(2)},
      {Property::Y, 12},
      {Property::Width, theme::kIconSize},
      {Property::Height, theme::kIconSize},
      {Property::Image, picture::HelpIcon}}},
    {Item::HelpLine,
     {Include(look::kHint),
      {Property::X, Grid(5)},
      {Property::Y, 10},
      {Property::Width, kPageAreaWidth - Grid(7)},
      {Property::Height, kHelpHeight - 12}}},
    {Item::Monitor,
     {Include(look::kCard),
      {Property::X, kDesignWidth - kPageMargin - kMonitorWidth},
      {Property::Y, kCardsY},
      {Property::Width, kMonitorWidth},
      {Property::Height, kCardsHeight},
      {Property::TickInterval, 1}}},
    {Item::MonitorIcon,
     {{Property::X, Grid(2)},
      {Property::Y, 20},
      {Property::Width, theme::kIconSize},
      {Property::Height, theme::kIconSize},
      {Property::Image, picture::MonitorIcon}}},
    {Item::MonitorTitle,
     {Include(look::kLabel),
      {Property::X, Grid(5)},
      {Property::Y, 18},
      {Property::Width, kMonitorWidth - Grid(6)},
      {Property::Height, Grid(3)}}},
};

constexpr PropertyNode kTab[] = {
    Include(look::kLabel),
    {Property::Height, kTabsHeight},
    {Property::TextAlign, Align::Center},
    {Property::TextVAlign, Align::Center},
    {Property::TextColour, theme::kSecondaryText},
    {Property::FocusedTextColour, theme::kAccent},
    {Property::HoverFocusedTextColour, theme::kAccentHover},
    {Property::HoverBackground, theme::kHoverWash},
};

/// The forms whose rows are built with the frame, right after it first appears; the others follow
/// when they are first shown.
constexpr uint16_t kFormsBuiltAtOnce[] = {form::kMain,      form::kTuning,  form::kAdvanced,
                                          form::kFavorites, form::kMonitor, form::kBoot,
                                          form::kTool,      form::kExit};

struct Tab {
  engine::PageNumber page;
  PageNode* button;
};

struct Frame {
  WeakRef<PageNode> root;
  PageNode* help_line = nullptr;
  std::vector<Tab> tabs;
  int tab_width = 0;
  PageNode* current_tab = nullptr;
};

Frame frame;

PageNode& Part(Item item) { return *FindNodeById(*frame.root, item); }

bool HasTab(const engine::PageInfo& page) {
  return IsShowablePage(page) && IsTopLevelPage(page) && !page.hidden &&
         (!page.dynamic || engine::ActiveSendForm);
}

void BuildMenuTabs() {
  const auto count = std::count_if(engine::Pages().begin(), engine::Pages().end(), HasTab);
  frame.tab_width = std::min(kMenuBarWidth / std::max(static_cast<int>(count), 1), kWidestTab);
  for (engine::PageInfo& page : engine::Pages()) {
    if (!HasTab(page)) continue;
    PageNode& button = Part(Item::MenuBar)
                           .Add(Widget::Button, kTab)
                           .AddStyle({{Property::Width, frame.tab_width}});
    button
        .ShowText([&page] {
          const engine::PageInfo& present = PresentPage(page);
          return engine::HiiText(present.handle, present.title);
        })
        .OnActivate([&page] { OpenTab(PresentPage(page)); });
    frame.tabs.push_back({page.number, &button});
  }
}

void BuildBars(PageNode& root) {
  PageNode& header = AddHeader(root, str::AdvancedModeName);
  AddLanguageButton(header);
  AddBarButton(header, str::KeepsyButton, picture::KeepsyIcon, tools::OnKeepsyKey, str::KeepsyTip);
  AddBarButton(header, str::FanButton, picture::FanButtonIcon, OpenFanPage, str::FanTip);
  AddSearchButton(header);
  AddVyreButton(header);

  PageNode& footer = AddFooter(root);
  AddBarButton(footer, str::LastModifiedButton, picture::HistoryIcon,
               tools::ShowLastModifiedDialog);
  AddBarButton(footer, str::QivModeButton, picture::ModeIcon, ShowDashboard);
  AddBarButton(footer, str::HotKeysButton, picture::KeysIcon, tools::OnHelpKey, str::HotKeysTip);
  AddFaqButton(footer);
}

}  // namespace

void BuildAdvancedFrame() {
  PageNode& root = KeepFullPage(BuildPageTree(kItems, kStyles));
  frame = {};
  frame.root = &root;
  frame.help_line = &Part(Item::HelpLine);
  AtSetupExit([] { frame = {}; });

  BuildBars(root);
  BuildMenuTabs();
  BuildHardwareMonitorPanel(Part(Item::Monitor));
  PageNode& area = Part(Item::PageArea);
  UsePageArea(area);
  std::vector<engine::PageNumber> tab_pages;
  for (const uint16_t form_id : kFormsBuiltAtOnce) {
    if (const engine::PageInfo* page = FindPageByFormId(form_id)) tab_pages.push_back(page->number);
  }
  BuildFormPagesAfterTheFrame(std::move(tab_pages));

  root.data.on_cancel = [] {
    if (!GoToParentPage()) tools::DispatchFunctionKey(platform::KeyRecord{.ScanCode = SCAN_ESC});
  };
  root.data.on_tick = [&area] {
    if (!TimedRefreshEnabled) return;
    RefreshTimedControls(area);
    FlushNodeUpdates(area);
  };
}

PageNode* AdvancedFrame() { return frame.root; }

void ShowAdvancedFrame() {
  CommitDashboardChoices();
  if (frame.root) SwitchToPage(*frame.root);
}

void FocusMenuEntry(const engine::PageInfo& top_page) {
  const auto tab = std::find_if(frame.tabs.begin(), frame.tabs.end(), [&](const Tab& other) {
    return &PresentPage(engine::Pages()[other.page]) == &top_page;
  });
  if (tab == frame.tabs.end()) return;
  if (frame.current_tab)
    frame.current_tab->AddStyle({{Property::TextColour, theme::kSecondaryText}});
  frame.current_tab = &tab->button->AddStyle({{Property::TextColour, theme::kText}});

  const int left = kPageMargin + static_cast<int>(tab - frame.tabs.begin()) * frame.tab_width;
  Part(Item::TabMarker)
      .AddStyle({{Property::X, left + Grid(1)}, {Property::Width, frame.tab_width - Grid(2)}});
  PageNode& menu_bar = Part(Item::MenuBar);
  FlushNodeUpdates(menu_bar);
  if (menu_bar.view) menu_bar.view->SetPreferredChild(frame.current_tab->view);
}

void FocusCurrentTab() {
  if (frame.current_tab) FocusNode(*frame.current_tab);
}

void ShowControlHelp(std::function<std::u16string()> help) {
  if (!frame.root) return;
  FlushNodeUpdates(help ? frame.help_line->ShowText(std::move(help))
                        : frame.help_line->SetText({}));
}

void OnModeSwitchKey() {
  if (!ShownPage()) return;
  if (ShownPage() == AdvancedFrame()) {
    ShowDashboard();
  } else if (ShownPage() == Dashboard()) {
    ShowAdvancedFrame();
  }
}

}  // namespace gui
