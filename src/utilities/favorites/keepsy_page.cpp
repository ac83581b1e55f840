// The two faces of the favourites: the page on which the list is edited, and the frame's tab.

#include <algorithm>

#include "engine/hii_strings.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/forms/form_ids.h"
#include "gui/pages/forms/form_pages.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/frame/bars.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/item_table.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/containers/vertical_list.h"
#include "gui/widgets/controls/buttons/action_item.h"
#include "gui/widgets/widget_command.h"
#include "strings/driver.h"
#include "utilities/favorites/keepsy_list.h"
#include "utilities/favorites/tree_map.h"

namespace utilities {
namespace {

using namespace gui;
using engine::ControlInfo;
using engine::PageInfo;
using theme::Grid;
using Widget = WidgetTypeCode;

// Names the nodes of the favourites page. kItems gives each its parent and widget, kStyles its
// place, and Part finds it again at run time, so a new item needs a row in kItems before Part may
// be asked for it.
enum class Item {
  Root,
  TreeCard,
  TreeTitle,
  TabsDivider,
  ControlHelp,
  ListCard,
  ListTitle,
  UsageDivider,
  Usage,
  Tabs,
  Tree,
  PageUp,
  PageDown,
  ExpandAll,
  Favorites,
  RecoverDefault,
  DeleteAll,
};

// kItems stores the addresses of these handlers, while their bodies further down need the page
// that is built from it.
void OnTreePageUpButton();
void OnTreePageDownButton();
void OnExpandAllButton();
void OnRecoverDefault();
void OnDeleteAll();

// The controls lie on the cards and not in them, so that Tab goes through them one by one.
constexpr ItemTableEntry<Item> kItems[] = {
    {Item::Root, Item::Root, Widget::Page},
    {Item::TreeCard, Item::Root, Widget::Page},
    {Item::TreeTitle, Item::TreeCard, Widget::TextLabel, str::TreeMapTitle},
    {Item::TabsDivider, Item::TreeCard, Widget::Image},
    {Item::ControlHelp, Item::TreeCard, Widget::TextLabel},
    {Item::ListCard, Item::Root, Widget::Page},
    {Item::ListTitle, Item::ListCard, Widget::TextLabel, str::KeepsyTitle},
    {Item::UsageDivider, Item::ListCard, Widget::Image},
    {Item::Usage, Item::ListCard, Widget::TextLabel, str::KeepsyHelp},
    {Item::Tabs, Item::Root, Widget::VerticalList},
    {Item::Tree, Item::Root, Widget::VerticalList},
    {Item::PageUp, Item::Root, Widget::Button, 0, OnTreePageUpButton},
    {Item::PageDown, Item::Root, Widget::Button, 0, OnTreePageDownButton},
    {Item::ExpandAll, Item::Root, Widget::Button, 0, OnExpandAllButton},
    {Item::Favorites, Item::Root, Widget::VerticalList},
    {Item::RecoverDefault, Item::Root, Widget::Button, str::RecoverDefault, OnRecoverDefault},
    {Item::DeleteAll, Item::Root, Widget::Button, str::DeleteAll, OnDeleteAll},
};

constexpr int kPadding = Grid(2);
constexpr int kCardTop = kHeaderHeight + kPageMargin;
// This page has no footer, so the cards run down to the bottom margin.
constexpr int kCardHeight = kDesignHeight - kCardTop - kPageMargin;
// The title starts 2 grid units inside the card and is 4 high, which with a gap of 1 makes 7. This
// is a page coordinate, as the lists are children of Root.
constexpr int kListsTop = kCardTop + Grid(7);
constexpr int kButtonsTop = kCardTop + kCardHeight - kPadding - theme::kControlHeight;
constexpr int kButtonWidth = Grid(21);

constexpr int kTreeCardWidth = Grid(76);
constexpr int kTabsWidth = Grid(19);
// Counted from the page margin, the tabs cover 1 to 20, the divider stands at 21 and the tree
// begins at 19 + 3 = 22, which leaves one unit free on either side of the divider.
constexpr int kTreeLeft = kPageMargin + kTabsWidth + Grid(3);
// The tree ends one unit before the right edge of its card: 76 - 22 - 1 = 53 units.
constexpr int kTreeWidth = kPageMargin + kTreeCardWidth - kTreeLeft - Grid(1);
constexpr int kTreeHeight = Grid(61);

constexpr int kListCardLeft = kPageMargin + kTreeCardWidth + Grid(1);
constexpr int kListCardWidth = kDesignWidth - kListCardLeft - kPageMargin;
constexpr int kListInnerWidth = kListCardWidth - 2 * kPadding;
constexpr int kFavoritesHeight = Grid(52);
/// Inside the card.
constexpr int kUsageTop = kListsTop - kCardTop + kFavoritesHeight + Grid(1);

constexpr PropertyNode kTitle[] = {Include(look::kHeading),
                                   {Property::X, kPadding},
                                   {Property::Y, kPadding},
                                   {Property::Width, kListInnerWidth},
                                   {Property::Height, Grid(4)}};
constexpr PropertyNode kCard[] = {
    Include(look::kCard), {Property::Y, kCardTop}, {Property::Height, kCardHeight}};
constexpr PropertyNode kButton[] = {
    Include(look::kButton), {Property::Y, kButtonsTop}, {Property::Width, kButtonWidth}};
constexpr PropertyNode kArrowButton[] = {Include(kButton),
                                         {Property::Width, theme::kControlHeight}};

// Positions count from the parent, so two systems meet here. Children of a card subtract kCardTop
// or kPageMargin, while the lists and buttons use page coordinates. TabsDivider at kListsTop -
// kCardTop and Tabs at kListsTop therefore start at the same height. Moving an item to another
// parent in kItems means converting its position as well.
constexpr StyleTableRow<Item> kStyles[] = {
    {Item::Root,
     {Include(look::kFullPage), {Property::NavigationMode, PageNavigationMode::Spatial}}},
    {Item::TreeCard,
     {Include(kCard), {Property::X, kPageMargin}, {Property::Width, kTreeCardWidth}}},
    {Item::TreeTitle, {Include(kTitle)}},
    {Item::TabsDivider,
     {Include(look::kDivider),
      {Property::X, kTabsWidth + kPadding},
      {Property::Y, kListsTop - kCardTop},
      {Property::Width, 1},
      {Property::Height, kCardHeight - (kListsTop - kCardTop) - kPadding}}},
    {Item::ControlHelp,
     {Include(look::kHint),
      {Property::X, kTreeLeft - kPageMargin + Grid(1)},
      {Property::Y, kListsTop - kCardTop + kTreeHeight + Grid(1)},
      {Property::Width, kTreeWidth - Grid(2)},
      {Property::Height, Grid(8)}}},
    {Item::ListCard,
     {Include(kCard), {Property::X, kListCardLeft}, {Property::Width, kListCardWidth}}},
    {Item::ListTitle, {Include(kTitle)}},
    {Item::UsageDivider,
     {Include(look::kDivider),
      {Property::X, kPadding},
      {Property::Y, kUsageTop},
      {Property::Width, kListInnerWidth}}},
    {Item::Usage,
     {Include(look::kHint),
      {Property::X, kPadding},
      {Property::Y, kUsageTop + Grid(1)},
      {Property::Width, kListInnerWidth},
      {Property::Height, Grid(16)}}},
    {Item::Tabs,
     {{Property::X, kPageMargin + Grid(1)},
      {Property::Y, kListsTop},
      {Property::Width, kTabsWidth},
      {Property::Height, kTreeHeight}}},
    {Item::Tree,
     {{Property::X, kTreeLeft},
      {Property::Y, kListsTop},
      {Property::Width, kTreeWidth},
      {Property::Height, kTreeHeight}}},
    {Item::PageUp, {Include(kArrowButton), {Property::X, kTreeLeft + Grid(1)}}},
    {Item::PageDown, {Include(kArrowButton), {Property::X, kTreeLeft + Grid(6)}}},
    {Item::ExpandAll, {Include(kButton), {Property::X, kTreeLeft + Grid(11)}}},
    {Item::Favorites,
     {{Property::X, kListCardLeft + Grid(1)},
      {Property::Y, kListsTop},
      {Property::Width, kListCardWidth - Grid(2)},
      {Property::Height, kFavoritesHeight}}},
    {Item::RecoverDefault, {Include(kButton), {Property::X, kListCardLeft + kPadding}}},
    {Item::DeleteAll,
     {Include(kButton), {Property::X, kListCardLeft + kListCardWidth - kPadding - kButtonWidth}}},
};

constexpr PropertyNode kTab[] = {
    Include(look::kLabel),
    Include(look::kRow),
    {Property::Background, theme::kClear},
    {Property::Width, kTabsWidth},
    {Property::Height, theme::kControlHeight},
    {Property::TextX, Grid(1)},
    {Property::TextAlign, Align::Start},
    {Property::TextVAlign, Align::Center},
};

constexpr PropertyNode kFavorite[] = {Include(look::kActionItem),
                                      {Property::FontSize, theme::kSmallSize},
                                      {Property::TextAlign, Align::Start},
                                      {Property::Width, kListInnerWidth}};

// Set by ShowKeepsyPage and read by Part on behalf of the handlers. It does not keep the page
// alive, and Part does not check it, so the handlers may run only while the page exists.
WeakRef<PageNode> keepsy_page;
/// The row of the tree that had the focus last.
WeakRef<PageNode> current_row;
// It lies outside the page, so the choice outlives a change of tab and the closing of the page.
// ShowTreeMapPage applies it to each new set of rows.
bool tree_expanded = false;

PageNode& Part(Item item) { return *FindNodeById(*keepsy_page, item); }

// Leaves for the form page that was open before. The list may have been edited meanwhile, so if
// that form is the favourites' own, its tab is opened anew. Testing shown first keeps two null
// pointers from counting as a match.
void ReturnToCurrentPage() {
  ShowCurrentPage();
  PageInfo* shown = CurrentFormPage();
  if (shown && shown == FindPageByFormId(form::kFavorites)) OpenTab(*shown);
}

// The list.

void AddFavoriteNode(const ControlInfo& control);

// Replaces all rows by what FavoriteControls returns, in list order. Records whose control cannot
// be found get no row. The nodes are flushed once, after the last row.
void RebuildFavoriteNodes() {
  PageNode& list = Part(Item::Favorites);
  list.RemoveChildren();
  for (const ControlInfo* control : FavoriteControls()) AddFavoriteNode(*control);
  FlushNodeUpdates(list);
}

// Takes one favourite out of both the list and the page without a rebuild, so that the focus can
// stay close to where it was.
void RemoveFavoriteNode(PageNode& entry, const ControlInfo& control) {
  PageNode& list = Part(Item::Favorites);
  const std::vector<Ref<PageNode>>& entries = list.GetChildren();
  // The position has to be found while the entry is still among the children. entries is a
  // reference, so after the removal it shows the shortened list.
  const size_t position = std::ranges::find(entries, &entry, &Ref<PageNode>::get) - entries.begin();
  RemoveFavorite(control);
  DetachNodeWidgets(entry);
  list.RemoveChildNode(entry);
  // The focus moves to the row before the removed one: taking out position 2 focuses position 1.
  // After position 0 it goes to the row that has moved up into its place, and when no row is left,
  // to the tabs.
  FocusNode(entries.empty() ? Part(Item::Tabs) : *entries[position == 0 ? 0 : position - 1]);
}

// Appends a row without flushing it. The callers do that, so that a rebuild with many rows flushes
// once.
void AddFavoriteNode(const ControlInfo& control) {
  PageNode& entry = Part(Item::Favorites).Add(Widget::ActionItem, kFavorite);
  entry.SetText(engine::HiiText(control.handle, control.prompt));
  // The callback belongs to the entry, so its reference to the entry holds as long as it can be
  // called. The control is captured by reference too and must outlive the row, so never pass a
  // temporary copy.
  entry.data.on_activate = [&entry, &control](const WidgetValue& request) {
    // Whatever is not Open removes the favourite, so a further kind of request would need its own
    // branch here.
    if (static_cast<ActionItemRequest>(request.Number()) == ActionItemRequest::Open) {
      ShowControl(control);
    } else {
      RemoveFavoriteNode(entry, control);
    }
  };
}

// Adds the activated control to the favourites. One that is already listed changes nothing and
// gives no message, while a full list is reported. An added record goes to the end of the list, so
// appending one row keeps the page in the same order.
void OnTreeItem(const ControlInfo& control) {
  const Addition result = AddFavorite(control);
  if (result == Addition::NoRoom) ShowGraphicalMessageBoxIds(str::KeepsyTitle, str::KeepsyFull);
  if (result != Addition::Added) return;
  PageNode& list = Part(Item::Favorites);
  AddFavoriteNode(control);
  FlushNodeUpdates(list);
  // The row was flushed just before, so the list can now scroll down to it.
  list.GetWidget()->OnEvent(CVerticalListContainer::kShowEnd);
}

// Many rows may change at once, so they are built afresh. Records whose control is missing survive
// the recovery, and the defaults are appended behind them.
void OnRecoverDefault() {
  RecoverDefaultFavorites();
  RebuildFavoriteNodes();
}

// The rebuild leaves the list on the page empty: what DeleteAllFavorites keeps are records without
// a control, and those get no row.
void OnDeleteAll() {
  DeleteAllFavorites();
  RebuildFavoriteNodes();
}

// The tree.

void BindTreeItem(PageNode& row, const ControlInfo& control) {
  // The row refers to the control itself, so the control must outlive the tree's rows.
  row.OnActivate([&control] { OnTreeItem(control); });
  // Remembers the row for TurnTreePage and shows the control's help below the tree.
  row.data.on_focus = [&row, &control](bool) {
    current_row = &row;
    FlushNodeUpdates(
        Part(Item::ControlHelp).SetText(engine::HiiText(control.handle, control.help)));
  };
}

// Brings the rows and the button's caption in line with tree_expanded. It acts on the rows that
// exist at the time, so it has to run again whenever the tree is refilled.
void ApplyExpandState() {
  PageNode& tree = Part(Item::Tree);
  tree.view->BroadcastCommand(tree_expanded ? WidgetCommand::Expand : WidgetCommand::Collapse);
  // The rows have moved, so the tree starts again from its top.
  if (CView* rows = tree.GetWidget() ? tree.GetWidget()->GetContentView() : nullptr)
    rows->SetPosition(0, 0);
  // The caption names what the next press will do, so an expanded tree offers to collapse.
  FlushNodeUpdates(
      Part(Item::ExpandAll).SetCaption(tree_expanded ? str::CollapseAll : str::ExpandAll));
}

void OnExpandAllButton() {
  tree_expanded = !tree_expanded;
  ApplyExpandState();
}

/// The button has taken the focus, so it goes back to the row from which the page is turned.
void TurnTreePage(ActionCode key) {
  // The row is held weakly. If it has gone with its tab, or cannot take the focus, the press does
  // nothing.
  if (current_row && FocusNode(*current_row)) current_row->GetWidget()->OnEvent(key);
}

void OnTreePageUpButton() { TurnTreePage(ActionCode::PageUp); }
void OnTreePageDownButton() { TurnTreePage(ActionCode::PageDown); }

// Fills the tree with the controls of one page and marks its tab. The new rows must be flushed
// before ApplyExpandState, which works on views and widgets, and the focus is set last, once the
// rows are in their final state.
void ShowTreeMapPage(const PageInfo& page, const PageNode& tab) {
  for (const Ref<PageNode>& other : Part(Item::Tabs).GetChildren()) {
    // Each tab gets its colour again, so the one marked before needs no remembering.
    const Color colour = other.get() == &tab ? theme::kAccent : theme::kSecondaryText;
    other->AddStyle({{Property::TextColour, colour}});
  }
  PageNode& tree = Part(Item::Tree);
  // Without this the new page's rows would be added below those of the last one.
  tree.RemoveChildren();
  AddTreeControls(tree, page, BindTreeItem);
  FlushNodeUpdates(*keepsy_page);
  ApplyExpandState();
  FocusNode(tree);
}

// The tabs follow the order of TreeMapPages, one for each page. ShowKeepsyPage counts on this when
// it finds a tab by its index.
void AddTabs() {
  for (const PageInfo* page : TreeMapPages()) {
    PageNode& tab = Part(Item::Tabs).Add(Widget::Button, kTab);
    // The pointer to the page is copied because the loop variable ends with each pass. The tab may
    // be captured by reference, as the callback belongs to it.
    tab.SetText(engine::HiiText(page->handle, page->title)).OnActivate([page, &tab] {
      ShowTreeMapPage(*page, tab);
    });
  }
}

void ShowKeepsyPage() {
  const Ref<PageNode> root = BuildPageTree(kItems, kStyles);
  // This must come before the first call of Part, which AddTabs and RebuildFavoriteNodes also use.
  keepsy_page = root.get();
  root->data.on_cancel = ReturnToCurrentPage;
  AddBarButton(AddHeader(*root, str::AdvancedModeName), str::ExitEsc, picture::LeaveIcon,
               ReturnToCurrentPage);
  // The arrows are plain characters and not strings of the table, which is why their rows in
  // kItems carry 0 as the string id.
  Part(Item::PageUp).SetText(u"↑");
  Part(Item::PageDown).SetText(u"↓");
  AddTabs();
  RebuildFavoriteNodes();
  ShowPage(*root);

  // Opens the main form's tab at the start. The index in pages is also the index of the tab, so a
  // main form at index 2 belongs to the third tab. If it is not among the pages, no tab is opened
  // and the tree stays empty until the user picks one.
  const std::vector<const PageInfo*> pages = TreeMapPages();
  const auto main = std::ranges::find(pages, form::kMain, &PageInfo::form_id);
  if (main != pages.end())
    ShowTreeMapPage(**main, *Part(Item::Tabs).GetChildren()[main - pages.begin()]);
}

}  // namespace
}  // namespace utilities

void gui::tools::LoadKeepsys() { utilities::LoadKeepsyList(); }

// The handlers of the page edit the list without asking whether it has been loaded, so the page
// must not open without one. While a page other than the advanced frame is shown, the key does
// nothing.
void gui::tools::OnKeepsyKey() {
  if (ShownPage() == AdvancedFrame() && utilities::HasKeepsyList()) utilities::ShowKeepsyPage();
}

// Fills the favourites' tab with the listed controls in place of the form's own. The form's own
// controls are used when there is nothing to show, be it that the list is empty, was not loaded or
// names only controls that cannot be found.
void gui::tools::OpenFavoriteEntry(const engine::PageInfo& page) {
  std::vector<engine::ControlInfo*> favorites = utilities::FavoriteControls();
  if (favorites.empty()) favorites = page.controls;
  SetFormPageControls(page, std::move(favorites));
}
