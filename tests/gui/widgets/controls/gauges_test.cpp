/*
 * Gauges and pictures are checked by what they draw and where their parts stand, often by reading
 * single pixels after the page has settled. The fan chart tests drag curve points and follow the
 * limits that hold them in order, the reports and the modified flag. The other tests feed values
 * to a graph, a slider and a dial, or let time run in measured steps to catch animations at a
 * known moment.
 */
#include "generated/pictures.h"
#include "gui/core/screen_scale.h"
#include "gui/widgets/controls/gauges/graph_control.h"
#include "gui/widgets/controls/gauges/scale.h"
#include "gui/widgets/controls/gauges/slider.h"
#include "gui/widgets/controls/pictures/animated_image.h"
#include "gui/widgets/controls/pictures/icon_option.h"
#include "gui/widgets/controls/pictures/separator.h"
#include "tests/gui/widgets/controls/control_fixture.h"

namespace test {
namespace {

using namespace gui;
using testing::ElementsAre;

class FanChart : public ControlFixture {
 protected:
  // Offsets are in pixels, and a negative dy moves the point up, towards more duty.
  void DragPoint(size_t index, int dx, int dy) {
    const Point from = CenterOf(points_[index]);
    Drag(from, {from.x + dx, from.y + dy});
  }
  int Temperature(size_t index) const { return FanPlot().TemperatureAt(points_[index]->GetX()); }

  CFanCurveChart* const chart_ = AddFocused<CFanCurveChart>(
      {Include(look::kFanChart), {Property::Y, 200}, {Property::CurveRecord, &kFanCurves}});
  // Declared after chart_, since members are set up in that order and the points are added to the
  // chart.
  const std::vector<CView*> points_ = AddCurvePoints(chart_);
};

// A degree is about 4.95 pixels wide, as 30 degrees lie at 149. So -8 is about -1.6 degrees and
// rounds to -2, where cutting off the fraction would give -1.
TEST(FanPlot, RoundsBeyondTheEdgesAsWithin) {
  constexpr FanPlot kPlot;
  EXPECT_EQ(kPlot.YOfDuty(1), 244);
  EXPECT_EQ(kPlot.YOfDuty(101), -2);
  EXPECT_EQ(kPlot.DutyAt(4), 98);
  EXPECT_EQ(kPlot.DutyAt(250), -2);
  EXPECT_EQ(kPlot.TemperatureAt(-8), -2);
}

TEST_F(FanChart, KeepsTheTemperaturesInOrderAndApart) {
  // 200 pixels are about 40 degrees, so point 2 would land near 10. It stops at 35, 5 degrees
  // above point 1 at 30.
  DragPoint(2, -200, 0);
  EXPECT_EQ(Temperature(2), 35);
  // Near the ends the limits are the ends themselves: point 3 stops at 75 and point 1 at 0. Each
  // drag sends one report, however far the pointer went past the limit.
  DragPoint(3, 150, 0);
  EXPECT_EQ(Temperature(3), 75);
  DragPoint(1, -200, 0);
  EXPECT_EQ(Temperature(1), 0);
  EXPECT_EQ(TakeValues().size(), 3u);
}

TEST_F(FanChart, SettlesBetweenNeighboursThatLeaveNoRoom) {
  // Between 30 and 37 no place is 5 degrees from both neighbours. The point must still end up
  // strictly between them and stay there when the layout runs again, not creep a little each time.
  points_[3]->SetX(FanPlot().XOfTemperature(37));
  DragPoint(2, -200, 0);
  const int settled = Temperature(2);
  Settle();
  EXPECT_EQ(Temperature(2), settled);
  EXPECT_TRUE(settled > 30 && settled < 37);
}

TEST_F(FanChart, NeverLetsTheDutyFall) {
  // The duty list holds vertical positions, so a smaller number means more duty. Point 1 rises
  // from 172 to 30 and lifts points 2 and 3, which stood lower at 123 and 49.
  DragPoint(1, 0, -142);
  EXPECT_THAT(chart_->GetPoints().duty, ElementsAre(197, 30, 30, 30, 0));
  // 30 - 100 would leave the plot, so point 3 stops at 0. The points to its left are already lower
  // and do not move.
  DragPoint(3, 0, -100);
  EXPECT_THAT(chart_->GetPoints().duty, ElementsAre(197, 30, 30, 0, 0));
  // Going down works the other way round: point 2 stops at 197, level with point 0, and takes
  // point 1 down with it.
  DragPoint(2, 0, 300);
  EXPECT_THAT(chart_->GetPoints().duty, ElementsAre(197, 197, 197, 0, 0));

  EXPECT_TRUE(chart_->modified);
  chart_->RestorePoints();
  Settle();
  EXPECT_EQ(chart_->GetPoints(), kFanCurves.manual);
  EXPECT_FALSE(chart_->modified);
}

TEST_F(FanChart, ShowsATooltipWhileAPointIsDragged) {
  const CView* tooltip = CDesktop::Instance().GetTooltip()->GetView();
  const Point start = CenterOf(points_[2]);
  PointAt(start);
  PointAt(start, Button::Left);
  // The point goes from 248 to 273, which is 55 degrees, and from 123 up to 98, which is about 60%
  // duty.
  PointAt({start.x + 25, start.y - 25}, Button::Left);
  SaveScreenshot("fan_chart_drag");
  ASSERT_TRUE(tooltip->IsVisible());
  EXPECT_THAT(Texts(tooltip->GetFirstChild()),
              ElementsAre(u"Temperature: 55°C\nFan Power Duty: 60%"));
  // Letting go hides the tooltip and also empties its rectangle.
  PointAt({start.x + 25, start.y - 25});
  EXPECT_FALSE(tooltip->IsVisible());
  EXPECT_EQ(tooltip->GetRect(), Rect());
}

TEST_F(FanChart, KeepsTheStyleValuesForThePageAndItsLayout) {
  auto* chart = AddFocused<CFanCurveChart>({Include(look::kFanChart),
                                            {Property::PlotWidth, 495},
                                            {Property::PlotHeight, 246},
                                            {Property::LeftMargin, 4},
                                            {Property::TopMargin, 6},
                                            {Property::HorizontalGap, 8},
                                            {Property::VerticalGap, 10}});
  // The plot size is kept as given, while the margins and gaps reach the layout scaled to the
  // screen.
  EXPECT_EQ(chart->stored_values, (Point{495, 246}));
  const Spacing spacing =
      static_cast<CFanPointLayout*>(chart->GetContentView()->GetLayout())->spacing;
  EXPECT_EQ(spacing.left_margin, ScaleX(4));
  EXPECT_EQ(spacing.top_margin, ScaleY(6));
  EXPECT_EQ(spacing.horizontal_gap, ScaleX(8));
  EXPECT_EQ(spacing.vertical_gap, ScaleY(10));
}

TEST_F(FanChart, AReleaseAnywhereOnItEndsADragButMovesNothingInAPresetProfile) {
  // The click hits the chart away from its points, yet the release alone sets the modified flag
  // and sends one report.
  Click(Inside(chart_, 450, 200));
  EXPECT_TRUE(chart_->modified);
  EXPECT_EQ(TakeValues().size(), 1u);
  chart_->RestorePoints();
  chart_->SetMode(FanProfile::Standard);
  DragPoint(2, 30, 30);
  EXPECT_TRUE(chart_->modified);
  EXPECT_EQ(chart_->GetPoints(), kFanCurves.manual);
  // The standard curve is flat at 197 between 0 and 99, where the manual curve already climbs. The
  // accent colour here shows that the preset is drawn although GetPoints still returns the manual
  // points.
  const Point on_curve = Inside(chart_, 60, 10 + 197);
  EXPECT_EQ(ColorAt(on_curve.x, on_curve.y), theme::kAccent);
}

using Gauges = ControlFixture;

TEST_F(Gauges, TheGraphFillsFromTheRight) {
  static constexpr GraphSettings kCelsius = {.full_scale = 100};
  auto* graph = AddFocused<CGraphControl>(
      {Include(look::kGraph), {Property::Height, 100}, {Property::GraphSettings, &kCelsius}});
  // At a full scale of 100, samples of 30 fill the lowest 30 of 100 pixels, so the edge lies at
  // 70, between the tested 67 and 73. The samples reach 25 pixels in from the right edge but not
  // 75.
  for (int i = 0; i < 50; ++i) graph->AppendSample(30);
  Settle();
  EXPECT_NE(ColorAt(100 + 175, 100 + 73), theme::kWell);
  EXPECT_EQ(ColorAt(100 + 175, 100 + 67), theme::kWell);
  EXPECT_EQ(ColorAt(100 + 125, 100 + 73), theme::kWell);
}

TEST_F(Gauges, TheSliderAndTheDialShowTheirShare) {
  auto* slider = AddFocused<CSlider>({Include(look::kSlider), {Property::Width, 202}});
  // A width of 202 leaves 200 for a full bar. A maximum of 0 counts as 100, so 50 gives 100
  // pixels. In the second case 48 << 20 times 200 no longer fits 32 bits, but the share must still
  // come out as 150. A value above its maximum fills the bar and no more.
  const uint32_t kCases[][3] = {{50, 0, 100}, {48 << 20, 64 << 20, 150}, {7, 5, 200}};
  for (const auto& [done, maximum, width] : kCases) {
    slider->SetValueText(WidgetValue::FromNumber(done), maximum);
    EXPECT_EQ(slider->GetBarView()->GetWidth(), static_cast<int>(width));
  }

  auto* dial = AddFocused<CScale>({{Property::DialEndAngle, 270}});
  WithValue(dial, WidgetStyleCode::Uint16, WidgetValue::FromNumber(450));
  EXPECT_EQ(dial->GetNeedleAngle(), 225);
  EXPECT_THAT(Texts(dial->GetView()), ElementsAre(u"450"));
}

TEST_F(Gauges, TheFanPlaysItsFramesUntilItIsStopped) {
  auto* fan = AddFocused<CAnimatedImage>({{Property::Height, 32}});
  fan->SetStyle(AnimationStyle::FastFan);
  fan->SetRunning(true);
  std::vector<uint16_t> frames = {fan->GetShownImage()};
  // Short steps keep a frame from being missed, and the limit of 100 steps ends the loop if the
  // animation stands still. Seven entries cover the six frames and the return to the first.
  for (int step = 0; step < 100 && frames.size() < 7; ++step) {
    RunFor(5);
    if (fan->GetShownImage() != frames.back()) frames.push_back(fan->GetShownImage());
  }
  EXPECT_THAT(frames, ElementsAre(1844, 1843, 1842, 1841, 1840, 1839, 1844));

  fan->SetRunning(false);
  RunFor(200);
  EXPECT_FALSE(fan->IsRunning());
  EXPECT_EQ(fan->GetShownImage(), frames.back());
}

TEST_F(Gauges, ASpinningPictureTurnsEachCycleUntilItIsStopped) {
  auto* fan = AddFocused<CAnimatedImage>({{Property::Height, 32}});
  // Reads a 32 by 32 patch around the centre from the screen, so it tells a turned picture from an
  // upright one even when the image id is the same.
  const auto shown = [fan] {
    Settle();
    const Point center = CenterOf(fan->GetView());
    std::vector<Color> colours;
    for (int y = -16; y < 16; ++y) {
      for (int x = -16; x < 16; ++x) colours.push_back(ColorAt(center.x + x, center.y + y));
    }
    return colours;
  };
  fan->SetSpinningImage(picture::FanSlow0);
  fan->SetStillImage(picture::FanFast0);
  EXPECT_EQ(fan->GetShownImage(), picture::FanSlow0);
  const std::vector<Color> upright = shown();

  std::vector<std::pair<uint64_t, int>> cycles;
  fan->on_cycle = [&](uint64_t count) {
    cycles.emplace_back(count, fan->GetAngle());
    // The callback runs before the picture turns by 24 degrees, so cycle 16 sees 15 * 24 = 360,
    // which is 0. Stopping inside the callback must prevent that turn, or the angle would end at
    // 24.
    if (count == 16) fan->SetRunning(false);
  };
  fan->SetRunning(true);
  RunFor(2000);
  ASSERT_EQ(cycles.size(), 16u);
  for (const auto& [count, angle] : cycles) EXPECT_EQ(angle, (count - 1) * 24 % 360) << count;
  EXPECT_FALSE(fan->IsRunning());
  EXPECT_EQ(fan->GetAngle(), 0);
  EXPECT_EQ(shown(), upright);

  // The count starts again, and the turned picture is drawn turned unless rotating is off.
  cycles.clear();
  fan->on_cycle = [&](uint64_t count) { cycles.emplace_back(count, fan->GetAngle()); };
  fan->SetStyle(AnimationStyle::Slow);
  fan->SetRunning(true);
  // Long enough for just one cycle in the slow style: it is reported at angle 0, and the turn to
  // 24 follows.
  RunFor(510);
  EXPECT_THAT(cycles, ElementsAre(std::pair<uint64_t, int>{1, 0}));
  EXPECT_EQ(fan->GetAngle(), 24);
  EXPECT_NE(shown(), upright);
  fan->SetSpinningImage(picture::FanSlow0, false);
  EXPECT_EQ(shown(), upright);
  // The callback writes to a local list, so the cycles have to end before the test returns.
  fan->SetRunning(false);
}

TEST_F(Gauges, ASeparatorTakesItsLineStyleAndOrientationFromItsProperties) {
  using enum CSeparatorLine::Style;
  // The control starts at 100, 100 and measures 200 by 10, so its middle lies at y 105 and x 200.
  // The default line is horizontal and two pixels thick; a hairline keeps just the second of the
  // two.
  const struct {
    std::vector<PropertyNode> style;
    bool vertical;
    std::vector<Point> white;
    std::vector<Point> dark;
  } cases[] = {
      {{}, false, {{150, 105}, {150, 106}}, {{150, 104}, {150, 107}, {200, 102}}},
      {{{Property::Orientation, Orientation::Horizontal}}, false, {{150, 105}}, {{200, 102}}},
      {{{Property::Orientation, Orientation::Vertical}},
       true,
       {{200, 102}, {201, 108}},
       {{150, 105}, {199, 102}, {202, 102}}},
      {{{Property::LineStyle, Hairline}}, false, {{150, 106}}, {{150, 105}}},
      {{{Property::LineStyle, Hairline}, {Property::Orientation, Orientation::Vertical}},
       true,
       {{201, 102}},
       {{200, 102}}},
  };
  for (const auto& [style, vertical, white, dark] : cases) {
    auto* separator = AddFocused<CSeparator>(
        {{Property::Height, 10}, {Property::Include, {style.data(), style.size()}}});
    EXPECT_EQ(separator->IsVertical(), vertical);
    for (const Point& at : white) EXPECT_EQ(ColorAt(at.x, at.y), kWhite) << at.x << "," << at.y;
    for (const Point& at : dark) EXPECT_NE(ColorAt(at.x, at.y), kWhite) << at.x << "," << at.y;
    // Hidden before the next case, because the separators share one place and an old line would
    // show through.
    separator->GetView()->SetVisible(false);
    Settle();
  }
}

TEST_F(Gauges, AnIconOptionSlidesHomeEvenWhenRestarted) {
  auto* option =
      AddFocused<CIconOption>({{Property::Height, 32}, {Property::Image, picture::FanStopped}});
  option->SetImageId(picture::FanFast0);
  option->StartHighlight();
  RunFor(100);
  // The restart begins the slide anew, so 200 ms later the new picture is about halfway across the
  // width of 200. Had the restart been ignored, 300 ms would have passed and it would be further
  // along.
  option->StartHighlight();
  RunFor(200);
  EXPECT_NEAR(option->GetFrontView()->GetX(), 100, 15);
  EXPECT_TRUE(Shows(option->GetBackView(), picture::FanStopped));
  RunFor(250);
  EXPECT_EQ(option->GetFrontView()->GetX(), 0);
  EXPECT_TRUE(Shows(option->GetFrontView(), picture::FanFast0));
  // Once the slide is over, the old picture behind the new one is no longer shown.
  EXPECT_FALSE(option->GetBackView()->ShowsImage());
}

TEST_F(Gauges, AnIconOptionRestoresItsPictureOnlyWhenIdleAndEnabled) {
  auto* option =
      AddFocused<CIconOption>({{Property::Height, 32}, {Property::Image, picture::FanStopped}});
  CView* front = option->GetFrontView();
  // Changes the view behind the option's back, so the option's own picture is still FanStopped.
  // Entering leaves the change alone, and leaving puts the own picture back.
  front->SetImageById(GuiImagePackageGuid, picture::FanFast0);
  option->OnEnter({});
  EXPECT_TRUE(Shows(front, picture::FanFast0));
  option->OnLeave({});
  EXPECT_TRUE(Shows(front, picture::FanStopped));

  front->SetShowImage(false);
  // Disabling must not bring back a hidden picture; the return to Normal does.
  option->SetState(ControlState::Disabled);
  EXPECT_FALSE(front->ShowsImage());
  option->SetState(ControlState::Normal);
  EXPECT_TRUE(Shows(front, picture::FanStopped));
}

}  // namespace
}  // namespace test
