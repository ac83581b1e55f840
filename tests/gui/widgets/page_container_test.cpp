/*
 * Checks how pages, dialogs, panels and the setup area move the focus, pass on keys, report events
 * and run their transitions. Each test builds a small tree below the fixture's page, gives an item
 * the focus, sends keys or pointer moves, and compares the focus or the recorded events with what
 * it expects. Listen starts the recording, so where it stands among the other calls decides which
 * events a test sees. Transitions and ticks advance through RunFor.
 */
#include "gui/widgets/containers/dialog_container.h"
#include "gui/widgets/containers/horizontal_list.h"
#include "gui/widgets/containers/panel.h"
#include "gui/widgets/containers/setup_page_container.h"
#include "tests/gui/widgets/container_fixture.h"

namespace test {
namespace {

using namespace gui;
using testing::ElementsAre;

using PageContainer = ContainerFixture;

TEST_F(PageContainer, EachNavigationModeMovesTheFocusItsOwnWay) {
  // A pane with the items a, b and c lies between the items < and >.
  constexpr std::string_view kNames = "<abc>";
  const struct {
    char from;
    sandbox::Key key;
  } moves[] = {{'b', SCAN_LEFT}, {'b', SCAN_RIGHT}, {'b', SCAN_UP},   {'b', SCAN_DOWN},
               {'a', SCAN_LEFT}, {'c', SCAN_RIGHT}, {'c', SCAN_DOWN}, {'c', u'\t'}};
  // Each string has one letter per move, in the order of `moves`, naming the item that the focus
  // reached. Row, for example, reads "acbb<>ca": left and right from b reach a and c, up and down
  // leave it on b, left from a and right from c leave the pane, down from c stays, and Tab goes to
  // a.
  const std::pair<PageNavigationMode, std::string> cases[] = {
      {PageNavigationMode::Wrap, "acaccaac"},
      {PageNavigationMode::Nested, "acac<>>c"},
      {PageNavigationMode::Row, "acbb<>ca"},
      {PageNavigationMode::RowLeavingDown, "acb>ca>c"},
      {PageNavigationMode::RowLeavingUp, "ac<bcacc"},
      {PageNavigationMode::RowLeavingBoth, "ac<>ca>c"},
      {PageNavigationMode::ClosedRow, "acbbaccc"},
      {PageNavigationMode::Transparent, "<><><>>c"},
  };

  // The items must be collected in the order of the letters in kNames, because the loop below uses
  // one index for both.
  std::vector<CControl*> items = {AddItem(page_)};
  auto* pane = Add<CPageContainer>(page_, {});
  for (CControl* item : AddItems(pane, 3)) items.push_back(item);
  items.push_back(AddItem(page_));

  for (const auto& [mode, expected] : cases) {
    pane->ApplyProperties(Style{{Property::NavigationMode, mode}});
    std::string reached;
    for (const auto& move : moves) {
      // Each move starts from its own item, so one result does not influence the next.
      Focus(items[kNames.find(move.from)]);
      // Turns the control that has the focus after the key back into its letter. The focus must
      // land on one of the five items, since a failed search would give index 5, past the last
      // letter.
      reached += kNames[std::ranges::find(items, After(move.key)) - items.begin()];
    }
    EXPECT_EQ(reached, expected) << "mode " << static_cast<int>(mode);
  }
}

TEST_F(PageContainer, SpatialArrowsGoToTheNearestItemThatLiesThatWay) {
  // A tall list on the left, a shorter one on the right, and two buttons under that one:
  //   a c
  //   a d e
  page_->ApplyProperties(Style{{Property::NavigationMode, PageNavigationMode::Spatial}});
  const auto place = [&](CControl* item, int x, int y) {
    item->ApplyProperties(Style{{Property::X, x}, {Property::Y, y}});
    return item;
  };
  CControl* a = place(AddItem(page_, 200, 400), 0, 0);
  CControl* c = place(AddItem(page_, 300, 200), 300, 0);
  CControl* d = place(AddItem(page_, 100, 40), 300, 300);
  CControl* e = place(AddItem(page_, 100, 40), 500, 300);
  // Lies between c and d, closer to c than d is, so down from c would stop here if hidden items
  // counted.
  CControl* hidden = place(AddItem(page_, 100, 40), 300, 250);
  SetState(hidden, ControlState::Hidden);
  const struct {
    CControl* from;
    sandbox::Key key;
    CControl* reached;
  } moves[] = {
      {a, SCAN_RIGHT, c}, {c, SCAN_DOWN, d}, {d, SCAN_UP, c}, {d, SCAN_RIGHT, e}, {e, SCAN_LEFT, d},
      {d, SCAN_LEFT, a},  {a, SCAN_LEFT, a}, {c, SCAN_UP, c}, {e, SCAN_UP, c},    {e, u'\t', a},
  };
  // Where nothing lies in the direction of the arrow, as left of a or above c, the focus stays.
  // Tab ignores positions and goes from e round to a.
  for (const auto& [from, key, reached] : moves) {
    Focus(from);
    EXPECT_EQ(After(key), reached) << "from x " << from->GetView()->GetX();
  }
}

TEST_F(PageContainer, APageThatLeavesIsGoneBeforeThePageThatComesShows) {
  const Style pane = {{Property::Width, 400}, {Property::Height, 300}};
  auto* leaving = Add<CPageContainer>(page_, pane);
  auto* arriving = Add<CPageContainer>(page_, pane);
  leaving->fade_out = true;
  leaving->StartSlideIn();
  arriving->StartSlideIn();
  bool arrived = false;
  // Samples both pages every 20 ms for at most 500 ms, and stops early once the arriving page is
  // opaque and in place. The first sample comes before any time has passed, so the start is
  // checked too.
  for (int step = 0; step < 25 && !arrived; ++step) {
    const bool leaving_shows =
        leaving->GetView()->IsVisible() && leaving->GetView()->GetAlpha() > 0;
    EXPECT_FALSE(leaving_shows && arriving->GetView()->GetAlpha() > 0)
        << "at " << step * 20 << " ms";
    arrived = arriving->GetView()->GetAlpha() == kOpaque && arriving->GetView()->GetX() == 0;
    RunFor(20);
  }
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(leaving->GetView()->IsVisible());
}

TEST_F(PageContainer, TheOutermostPageWrapsAndSkipsWhatCannotTakeTheFocus) {
  const auto items = AddItems(page_, 4);
  SetState(items[2], ControlState::Hidden);
  SetState(items[3], ControlState::Disabled);
  Focus(items[0]);
  // Going up from the first item wraps to the end and passes the disabled and the hidden item
  // before it finds one that can take the focus.
  EXPECT_EQ(After(SCAN_UP), items[1]);
  EXPECT_EQ(After(SCAN_DOWN), items[0]);
}

TEST_F(PageContainer, EndStopsAtTheFirstPageAroundTheLastItem) {
  CControl* first = AddItem(page_);
  CControl* last = AddItem(Add<CDialogContainer>(page_, {}));
  Focus(first);
  EXPECT_TRUE(page_->OnEvent(ActionCode::End));
  EXPECT_EQ(Focused(), last);
  // Sent straight to the outer page, which wraps to its first item. A dialog that got the key
  // would keep the focus inside.
  EXPECT_TRUE(page_->OnEvent(ActionCode::Down));
  EXPECT_EQ(Focused(), first);
}

TEST_F(PageContainer, UnusedKeysGoToTheCallbacksUntilOneHandlesThem) {
  auto* pane = Add<CPageContainer>(page_, {});
  // The callback handles digits only, so the "1" ends at the pane. The "a", Enter and Escape go on
  // to the page, which reports them as Key, Activate and Cancel.
  pane->SetActionCallback(
      [](ActionData*, ControlEvent& event) { event.handled = event.key == ActionCode::Digit; });
  Listen(page_);
  Focus(AddItem(pane));
  Type(u"1a\r");
  Press(SCAN_ESC);
  EXPECT_THAT(TakeEventCodes(), ElementsAre(ControlEventCode::Key, ControlEventCode::Activate,
                                            ControlEventCode::Cancel));
}

TEST_F(PageContainer, TicksUntilItIsDestroyed) {
  auto* pane = Add<CPageContainer>(page_, {{Property::TickInterval, 10}});
  Listen(pane);
  // An interval of 10 gives two ticks in 2500 ms, so it counts in tenths of a second. The third
  // would fall due at 3000 ms, after the pane has been removed.
  RunFor(2500);
  pane->GetView()->RemoveFromParent();
  RunFor(1000);
  EXPECT_THAT(TakeEventCodes(), ElementsAre(ControlEventCode::Tick, ControlEventCode::Tick));
}

TEST_F(PageContainer, SlidesToItsFirstPositionAndFadesOut) {
  auto* pane = Add<CPageContainer>(
      page_, {{Property::X, 10}, {Property::Width, 200}, {Property::Height, 100}});
  CView& view = *pane->GetView();
  pane->StartSlideIn();
  RunFor(300);
  // Restarted in the middle of the slide, the pane must still aim for its first position, not for
  // where it happens to be. It starts one width to the right of it: 10 + 200 = 210.
  pane->StartSlideIn();
  EXPECT_EQ(view.GetX(), 210);
  EXPECT_FALSE(TransitionIdleFlag);
  RunFor(450);
  EXPECT_EQ(view.GetX(), 10);
  EXPECT_TRUE(TransitionIdleFlag);

  pane->fade_out = true;
  pane->StartSlideIn();
  RunFor(300);
  EXPECT_LT(view.GetAlpha(), 200);
  RunFor(150);
  EXPECT_FALSE(view.IsVisible());
  // The alpha is back to opaque once the pane is hidden, so the fade leaves no trace on the view.
  EXPECT_EQ(view.GetAlpha(), kOpaque);

  // Removing the view in the middle of a transition must set the flag back as well, or it would go
  // on reporting one that no longer runs. The reference `view` is not used after this.
  pane->StartSlideIn();
  view.RemoveFromParent();
  EXPECT_TRUE(TransitionIdleFlag);
}

TEST_F(PageContainer, ADialogKeepsTheFocusInside) {
  AddItem(page_);
  const auto items = AddItems(Add<CDialogContainer>(page_, {}), 2);
  Focus(items[1]);
  // Tab from the last item goes round to the first and not to the item outside the dialog.
  EXPECT_EQ(After(u'\t'), items[0]);
  EXPECT_EQ(After(SCAN_UP), items[1]);
}

TEST_F(PageContainer, TheSetupAreaDrivesItsTabBarAndReportsTheFocusedRecord) {
  auto* area = Add<CTarnSetupPageContainer>(page_, {});
  // With NoWrap, left on the first tab has nowhere to go and the focus stays.
  const auto tabs = AddItems(Add<CHorizontalListContainer>(area, {{Property::NoWrap, true}}), 2);
  auto* pane = Add<CPageContainer>(area, {});
  CControl* item = AddItem(Add<CPanel>(pane, {}));
  Focus(tabs[0]);
  // Recording starts after the first tab has the focus, so that the one event expected below comes
  // from focusing the item.
  Listen(area);
  EXPECT_EQ(After(SCAN_LEFT), tabs[0]);

  Focus(item);
  ASSERT_EQ(events_.size(), 1U);
  EXPECT_EQ(events_[0].code, ControlEventCode::FocusedRecord);
  EXPECT_EQ(events_[0].record, item->GetActionData());
  // The key is pressed inside the pane, yet it moves the tab bar on from its first tab to the
  // second.
  EXPECT_EQ(After(SCAN_RIGHT), tabs[1]);
}

TEST_F(PageContainer, APanelLightsUpForThePointerAndTheFocus) {
  auto* panel = Add<CPanel>(page_, {Include(look::kRow),
                                    {Property::Width, 150},
                                    {Property::AutoHeight, true},
                                    {Property::PanelMode, PanelMode::Cycle}});
  const auto items = AddItems(panel, 2);
  Listen(panel);
  PointAt({5, 5});
  // AutoHeight makes the panel as high as its two items of 40.
  EXPECT_EQ(panel->GetView()->GetHeight(), 80);
  PointAt({6, 6});
  EXPECT_EQ(panel->GetHighlight(), theme::kHoverWash);
  PointAt({500, 500});
  EXPECT_EQ(panel->GetHighlight(), kTransparent);

  Focus(items[1]);
  EXPECT_EQ(After(u'\t'), items[0]);
  // The pointer comes and goes while the focus is inside, so the panel falls back to the focus
  // wash and not to transparent. This visit reports nothing, as the row is already lit: the three
  // events below are the first visit's in and out, and the focus coming in.
  PointAt({5, 5});
  PointAt({500, 500});
  EXPECT_EQ(panel->GetHighlight(), theme::kFocusWash);
  EXPECT_THAT(TakeEventCodes(),
              ElementsAre(ControlEventCode::RowFocusIn, ControlEventCode::RowFocusOut,
                          ControlEventCode::RowFocusIn));
}

TEST_F(PageContainer, APanelGoesDarkWhenTheFocusLeavesItUnderThePointer) {
  auto* panel = Add<CPanel>(page_, {Include(look::kRow), {Property::Width, 150}});
  CControl* item = AddItem(panel);
  CControl* outside = AddItem(page_);
  // Moves the item clear of the panel, so that it does not lie under the pointer.
  outside->GetView()->SetPosition(0, 300);
  Focus(item);
  PointAt({5, 5});
  PointAt({6, 6});
  EXPECT_EQ(panel->GetHighlight(), theme::kFocusWash);
  // The pointer still rests on the panel, but losing the focus darkens it all the same. The hover
  // wash returns only once the pointer has left and come back.
  Focus(outside);
  EXPECT_EQ(panel->GetHighlight(), kTransparent);
  PointAt({500, 500});
  PointAt({6, 6});
  EXPECT_EQ(panel->GetHighlight(), theme::kHoverWash);
}

}  // namespace
}  // namespace test
