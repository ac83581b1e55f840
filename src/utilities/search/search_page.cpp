// The page on which settings are found by their prompt and changed in place.

#include <algorithm>

#include "engine/hii_strings.h"
#include "gui/pages/dashboard/dashboard.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/forms/control_rows.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/activation.h"
#include "gui/pages/tree/item_table.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/containers/page_container.h"
#include "strings/driver.h"
#include "uefi/format.h"
#include "uefi/text.h"
#include "utilities/search/search.h"

namespace utilities {
namespace {

using namespace gui;
using theme::Grid;
using Widget = WidgetTypeCode;

enum class Item {
  Root,
  Card,
  Title,
  Note,
  TopDivider,
  HelpDivider,
  Help,
  Query,
  Ok,
  Exit,
  Results
};

void OnSearchOk();
void CloseSearchPage();

constexpr ItemTableEntry<Item> kItems[] = {
    {Item::Root, Item::Root, Widget::Page},
    {Item::Card, Item::Root, Widget::Page},
    {Item::Title, Item::Card, Widget::TextLabel, str::Search},
    {Item::Note, Item::Card, Widget::TextLabel, str::SearchNote},
    {Item::TopDivider, Item::Card, Widget::Image},
    {Item::HelpDivider, Item::Card, Widget::Image},
    {Item::Help, Item::Card, Widget::TextLabel},
    {Item::Query, Item::Root, Widget::EditBox},
    {Item::Ok, Item::Root, Widget::Button, str::SearchOk, OnSearchOk},
    {Item::Exit, Item::Root, Widget::Button, str::LeaveTool, CloseSearchPage},
    {Item::Results, Item::Root, Widget::VerticalList},
};

constexpr int kPadding = Grid(3);
constexpr int kCardWidth = kControlRowWidth + Grid(3);
constexpr int kCardLeft = (kDesignWidth - kCardWidth) / 2;
constexpr int kCardTop = Grid(3);
constexpr int kCardHeight = kDesignHeight - 2 * kCardTop;
constexpr int kInnerWidth = kCardWidth - 2 * kPadding;
constexpr int kButtonWidth = Grid(14);
constexpr int kQueryWidth = kInnerWidth - 2 * (kButtonWidth + Grid(1));
// From the top of the card.
constexpr int kQueryY = Grid(7);
constexpr int kResultsY = Grid(20);
constexpr int kHelpY = kCardHeight - Grid(8);

constexpr PropertyNode kAcross[] = {{Property::X, kPadding}, {Property::Width, kInnerWidth}};
constexpr PropertyNode kButton[] = {
    Include(look::kButton), {Property::Y, kCardTop + kQueryY}, {Property::Width, kButtonWidth}};

constexpr StyleTableRow<Item> kStyles[] = {
    {Item::Root, {Include(look::kScrim), {Property::NavigationMode, PageNavigationMode::Row}}},
    {Item::Card,
     {Include(look::kCard),
      {Property::DrawBorder, true},
      {Property::Border, theme::kOutline},
      {Property::X, kCardLeft},
      {Property::Y, kCardTop},
      {Property::Width, kCardWidth},
      {Property::Height, kCardHeight}}},
    {Item::Title,
     {Include(look::kHeading),
      Include(kAcross),
      {Property::Y, Grid(2)},
      {Property::Height, Grid(4)}}},
    {Item::Note,
     {Include(look::kHint),
      Include(kAcross),
      {Property::Y, Grid(12)},
      {Property::Height, Grid(7)}}},
    {Item::TopDivider, {Include(look::kDivider), Include(kAcross), {Property::Y, kResultsY}}},
    {Item::HelpDivider, {Include(look::kDivider), Include(kAcross), {Property::Y, kHelpY}}},
    {Item::Help,
     {Include(look::kHint),
      Include(kAcross),
      {Property::Y, kHelpY + Grid(1)},
      {Property::Height, Grid(7)}}},
    {Item::Query,
     {Include(look::kEditBox),
      {Property::X, kCardLeft + kPadding},
      {Property::Y, kCardTop + kQueryY},
      {Property::Width, kQueryWidth}}},
    {Item::Ok, {Include(kButton), {Property::X, kCardLeft + kPadding + kQueryWidth + Grid(1)}}},
    {Item::Exit,
     {Include(kButton), {Property::X, kCardLeft + kCardWidth - kPadding - kButtonWidth}}},
    {Item::Results,
     {{Property::X, kCardLeft + Grid(1)},
      {Property::Y, kCardTop + kResultsY + Grid(1)},
      {Property::Width, kCardWidth - Grid(1)},
      {Property::Height, kHelpY - kResultsY - Grid(2)}}},
};

WeakRef<PageNode> search_page;
WeakRef<PageNode> return_page;

PageNode& Part(Item item) { return *FindNodeById(*search_page, item); }

void ShowHelp(std::u16string text) {
  if (search_page) FlushNodeUpdates(Part(Item::Help).SetText(std::move(text)));
}

/// Gives the focus to the first row that can be seen, if a hit has one.
bool ShowSearchResults(const std::vector<engine::ControlInfo*>& hits) {
  PageNode& list = Part(Item::Results);
  list.RemoveChildren();
  list.RaiseUpdateLevel(NodeUpdateLevel::Rebuild);
  for (engine::ControlInfo* control : hits) BuildControlRows(list, *control);
  for (const Ref<PageNode>& row : list.GetChildren()) {
    row->data.on_focus = [control = row->data.control](bool inside) {
      ShowHelp(inside ? engine::HiiText(control->handle, control->help) : u"");
    };
  }
  FlushNodeUpdates(list);
  return FocusNode(list);
}

void OnSearchEnter(const WidgetValue& typed) {
  std::u16string query = typed.Text();
  PageNode& field = Part(Item::Query);
  if (!IsQueryLongEnough(query)) {
    FlushNodeUpdates(field.SetText(query));
    ShowGraphicalMessageBox(u"", engine::OwnText(str::QueryTooShort));
    FocusNode(field);
    return;
  }
  const std::vector<engine::ControlInfo*> hits = SearchQuestions(query);
  FlushNodeUpdates(field.SetText(query));
  const bool in_results = ShowSearchResults(hits);
  // Hits that the user may not see are hits all the same, and get no message.
  if (hits.empty()) {
    ShowGraphicalMessageBoxIdText(str::SearchNotFound,
                                  uefi::Format(engine::OwnText(str::SearchNoMatch), query));
  }
  if (!in_results) FocusNode(field);
}

void OnSearchOk() { Part(Item::Query).view->KeyEvent(ActionCode::Enter); }

void CloseSearchPage() {
  if (!return_page) return;
  // The dashboard shows settings too, and has to read them again.
  return_page == Dashboard() ? ShowDashboard() : SwitchToPage(*return_page);
}

void ShowSearchPage() {
  // The rows must show what was chosen on the dashboard, and have the last word over it.
  CommitDashboardChoices();
  const Ref<PageNode> root = BuildPageTree(kItems, kStyles);
  search_page = root.get();
  return_page = ShownPage();
  root->data.on_cancel = CloseSearchPage;
  root->data.on_tick = [&results = Part(Item::Results)] {
    if (!TimedRefreshEnabled) return;
    RefreshTimedControls(results);
    FlushNodeUpdates(results);
  };
  PageNode& field = Part(Item::Query).SetText({}).SetFormat(WidgetFormatCode::TextLength, [] {
    return TextLengthRecord{0, kLongestQuery};
  });
  field.data.on_activate = OnSearchEnter;
  // As the current page it shows the effects of an edit, and dialogs return to it.
  SwitchToPage(*root, &field);
}

}  // namespace
}  // namespace utilities

void gui::tools::OpenSearchPage() {
  const PageNode* shown = ShownPage();
  if (shown && (shown == AdvancedFrame() || shown == Dashboard())) utilities::ShowSearchPage();
}
