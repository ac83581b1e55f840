/*
 * Drives the fan page by mouse and keys in a simulated setup session and compares three things:
 * the state of the controls, the cached settings, and the fan speeds that the simulated board
 * reports. Profiles and the curve type act at once, while edits to a Manual curve wait for Apply,
 * so the tests look at the settings or speeds before and after that click. OpenPage has to run
 * first, since the helpers look up parts of the page shown.
 */
#include <gtest/gtest.h>

#include "engine/languages.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/cached_settings.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/controls/gauges/fan_curve_chart.h"
#include "tests/support/setup_fixture.h"
#include "utilities/fans/fan_control.h"
#include "utilities/fans/fan_page_layout.h"

namespace utilities {
namespace {

using gui::BoardValue;
using gui::ControlState;
using gui::GetBoardInfoValue;
using platform::FanControl;

class FanPageTest : public test::SetupFixture {
 protected:
  // The screen size is settled before setup is entered, so the page is built for that height.
  void OpenPage(uint32_t screen_height = 768) {
    StartDrivers();
    ConnectConsoles({{1024, screen_height}});
    EnterSetup();
    Press(SCAN_F6);
  }

  static gui::PageNode& Part(FanItem item) { return *gui::FindNodeById(*gui::ShownPage(), item); }
  static ControlState StateOf(FanItem item) { return Part(item).GetWidget()->GetState(); }
  static const platform::FanSettings& Settings(size_t fan) {
    return gui::CachedSettings<platform::Brisa>()->fans[fan];
  }

  // Moves a point by the distance between its present position and the plotted target. The pointer
  // grabs the centre of the point, so adding the difference keeps that grip and the view lands on
  // the target itself.
  void DragPoint(size_t fan, size_t index, int celsius, int percent) {
    const gui::PageNode& chart = *Part(FanItem::ChartArea).GetChildren()[fan];
    const gui::FanPlot plot = chart.GetWidgetAs<gui::CFanCurveChart>()->GetPlot();
    const gui::CView* point = chart.GetChildren()[index]->view;
    const gui::Point from = CenterOf(point);
    Drag(from, {from.x + plot.XOfTemperature(celsius) - point->GetX(),
                from.y + plot.YOfDuty(percent) - point->GetY()});
  }
};

class FanPageAtHeight : public FanPageTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(FanPageAtHeight, ADraggedPointTakesEffectWithApplyAndNotBefore) {
  OpenPage(GetParam());
  ClickOn(u"Manual");
  EXPECT_EQ(StateOf(FanItem::Apply), ControlState::Disabled);
  const uint64_t before = GetBoardInfoValue(BoardValue::Fan1Rpm);

  DragPoint(0, 1, 20, 90);
  // The height is part of the name so that the run for the other screen does not replace the
  // picture.
  SaveScreenshot("fans_dragged_" + std::to_string(GetParam()));
  EXPECT_EQ(StateOf(FanItem::Undo), ControlState::Normal);
  EXPECT_EQ(Settings(0).lower_duty[0], 25);
  ClickOn(u"Undo");
  EXPECT_EQ(StateOf(FanItem::Apply), ControlState::Disabled);

  DragPoint(0, 1, 20, 90);
  ClickOn(u"Apply");
  // The duty of 90 percent is stored as 230 of 255. The middle point was lower and is lifted to
  // 230 too, so that the curve does not fall as the temperature rises.
  EXPECT_EQ(LiveFanCurves(0).manual,
            (platform::FanCurveBlock{{0, 20, 55, 70, 75}, {51, 230, 230, 255, 255}}));
  EXPECT_EQ(Settings(0).lower_duty[0], 90);
  EXPECT_GT(GetBoardInfoValue(BoardValue::Fan1Rpm), 2 * before);
  EXPECT_EQ(StateOf(FanItem::Apply), ControlState::Disabled);
  // Apply is disabled again once it has worked and cannot keep the focus, which goes to the chosen
  // profile.
  EXPECT_EQ(Focused(), u"Manual");
}

INSTANTIATE_TEST_SUITE_P(Screens, FanPageAtHeight, testing::Values(768, 600));

TEST_F(FanPageTest, ProfilesApplyAtOnceAndAreThereWhenThePageOpensAgain) {
  OpenPage();
  SaveScreenshot("fans");
  EXPECT_EQ(Focused(), u"Standard");
  EXPECT_EQ(StateOf(FanItem::CurveTypeSwitch), ControlState::Hidden);
  uint64_t slower = 0;
  for (const auto profile : {u"Silent", u"Standard", u"Turbo", u"Full Speed"}) {
    ClickOn(profile);
    const uint64_t speed = GetBoardInfoValue(BoardValue::Fan1Rpm);
    // The exchange hands back the previous profile's speed while storing this one, so each profile
    // must be faster than the one before, and Silent faster than zero.
    EXPECT_GT(speed, std::exchange(slower, speed));
  }
  Press(SCAN_ESC);
  EXPECT_EQ(gui::ShownPage(), gui::AdvancedFrame());
  Press(SCAN_F6);
  EXPECT_EQ(Focused(), u"Full Speed");
  ClickOn(u"Exit (ESC)");
  EXPECT_EQ(gui::ShownPage(), gui::AdvancedFrame());
}

TEST_F(FanPageTest, TheKeysAloneChooseAFanAndEditItsCurve) {
  OpenPage();
  Press(SCAN_UP);
  Press(SCAN_DOWN);
  EXPECT_TRUE(Focused().find(u"CHA1 FAN") != std::u16string::npos);
  EXPECT_EQ(StateOf(FanItem::Standard), ControlState::Disabled);
  SaveScreenshot("fans_choosing");
  Press(u'\r');
  Press(SCAN_LEFT);
  ASSERT_EQ(Focused(), u"Manual");
  Press(u'\r');

  Press(SCAN_UP);
  Type(u"\r\r");
  // Twelve presses are more than the point has room for: it stops at 65, five degrees below its
  // neighbour. The single press upwards then adds one percent of duty.
  for (int i = 0; i < 12; ++i) Press(SCAN_RIGHT);
  Press(SCAN_UP);
  SaveScreenshot("fans_picked");
  Press(SCAN_ESC);
  Press(SCAN_DOWN);
  Press(SCAN_DOWN);
  // The order of the buttons is left open, but the focus must stay among them. The assertion ends
  // the test if it strays, and an earlier failure ends the loop.
  while (Focused() != u"Apply" && !HasFailure()) {
    ASSERT_TRUE(Focused() == u"Undo" || Focused() == u"Exit (ESC)");
    Press(SCAN_RIGHT);
  }
  Press(u'\r');
  EXPECT_EQ(Settings(1).middle_temperature[0], 65) << "five degrees short of the next point";
  EXPECT_EQ(Settings(1).middle_duty[0], 51);
}

TEST_F(FanPageTest, TheArrowsMoveAPointThatWasClicked) {
  OpenPage();
  ClickOn(u"Manual");
  const gui::PageNode& chart_node = *Part(FanItem::ChartArea).GetChildren()[0];
  auto& chart = *chart_node.GetWidgetAs<gui::CFanCurveChart>();
  const gui::FanPlot plot = chart.GetPlot();
  // The chart keeps its points as positions in the plot, so both lambdas convert them back on each
  // call and see the effect of the keys. Three steps right and one left make two degrees.
  const auto temperature = [&] { return plot.TemperatureAt(chart.GetPoints().temperature[2]); };
  const auto duty = [&] { return plot.DutyAt(chart.GetPoints().duty[2]); };
  const int degrees = temperature(), percent = duty();
  Click(chart_node.GetChildren()[2]->view);
  for (const sandbox::Key key : {SCAN_RIGHT, SCAN_RIGHT, SCAN_LEFT, SCAN_RIGHT, SCAN_DOWN})
    Press(key);
  EXPECT_EQ(temperature(), degrees + 2);
  EXPECT_EQ(duty(), percent - 1);
  EXPECT_TRUE(chart.IsFocused());
}

TEST_F(FanPageTest, AFanThatIsDrivenByVoltageMayStop) {
  OpenPage();
  ClickOn(u"CHA1 FAN");
  EXPECT_EQ(StateOf(FanItem::FanOffBox), ControlState::Hidden);
  ClickOn(u"DC");
  EXPECT_EQ(Settings(1).control, FanControl::Dc);
  // The box appears with DC but can be used only with the Manual profile, hence the click on
  // Manual next.
  EXPECT_EQ(StateOf(FanItem::FanOffBox), ControlState::Disabled);

  ClickOn(u"Manual");
  DragPoint(1, 1, 50, 60);
  ClickOn(u"Apply");
  Click(Part(FanItem::FanOffBox).view);
  // Time passes here to show that ticking the box does not stop the fan until Apply is clicked.
  RunFor(2500);
  SaveScreenshot("fans_off");
  EXPECT_GT(GetBoardInfoValue(BoardValue::Fan2Rpm), 0u);
  ClickOn(u"Apply");
  EXPECT_EQ(Settings(1).fan_off_allowed, 1);
  EXPECT_EQ(GetBoardInfoValue(BoardValue::Fan2Rpm), 0u);

  ClickOn(u"PWM");
  EXPECT_GT(GetBoardInfoValue(BoardValue::Fan2Rpm), 0u);
}

TEST_F(FanPageTest, OptimizingLetsTheFansRunSlower) {
  OpenPage();
  ClickOn(u"CHA2 FAN");
  ClickOn(u"Manual");
  // The drag asks for 10 percent, but the point is held at the fan's minimum. Nothing changes, so
  // Apply stays disabled.
  DragPoint(2, 1, 35, 10);
  EXPECT_EQ(StateOf(FanItem::Apply), ControlState::Disabled) << "the point was at its minimum";

  ClickOn(u"Optimize All");
  DragPoint(2, 1, 35, 10);
  ClickOn(u"Apply");
  // The same drag now gets further, since the measurement has lowered the minimum. The point still
  // stops at 48 and not at 10, and the value is kept in the DC slot, the drive this fan uses.
  EXPECT_EQ(Settings(2).lower_duty[platform::kDcPreset], 48);

  for (const char* language : {"de-DE", "ru-RU", "ja-JP", "fr-FR"}) {
    engine::SetCurrentLanguage(language);
    // The page is already open, so its texts are fetched again after the change of language,
    // before the picture is taken.
    gui::RefreshAllPageTexts();
    Settle();
    SaveScreenshot(std::string("fans_") + language);
  }
}

}  // namespace
}  // namespace utilities
