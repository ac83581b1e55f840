#include "gui/pages/dashboard/monitor_cards.h"

#include <array>

#include "gui/pages/board/board_info.h"
#include "gui/pages/board/fan_coordinates.h"
#include "gui/pages/dashboard/cards.h"
#include "gui/pages/dashboard/dashboard.h"
#include "gui/pages/fan_tools.h"
#include "gui/pages/frame/tooltips.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/controls/gauges/graph_control.h"
#include "gui/widgets/controls/pictures/animated_image.h"
#include "platform/fan_settings.h"
#include "strings/driver.h"

namespace gui {
namespace {

using platform::kFanCount;
using theme::Grid;
using Widget = WidgetTypeCode;

struct Reading {
  DashboardItem item;
  uint16_t caption;
};

/// The fans come first.
constexpr Reading kReadings[] = {
    {DashboardItem::Fan1, str::DashboardCpuFan},
    {DashboardItem::Fan2, str::DashboardChassisFan1},
    {DashboardItem::Fan3, str::DashboardChassisFan2},
    {DashboardItem::CoreVoltage, str::DashboardCpuVoltage},
    {DashboardItem::BoardTemperature, str::DashboardBoardTemperature},
};
constexpr uint64_t kFastFanRpm = 1000;

constexpr GraphSettings kHistory = {.full_scale = 100};
constexpr GraphSettings kCurve = {.shows_fan_curve = true};

constexpr int kPreviewWidth = card::kInnerWidth;
constexpr int kPreviewHeight = Grid(16);
constexpr int kPreviewMargin = Grid(1);

struct Monitor {
  std::array<PageNode*, std::size(kReadings)> values{};
  std::array<uint64_t, std::size(kReadings)> rpm{};
  std::array<PageNode*, kFanCount> fan_icons{};
  PageNode* temperature = nullptr;
  PageNode* history = nullptr;
  PageNode* preview = nullptr;
  /// The preview's style points to it.
  FanCurveRecord curve{};
  size_t position = 0;
  /// The first look at the dashboard shows every value at once.
  bool has_readings = false;
};

Monitor monitor;

void AddReading(PageNode& parent, size_t index, int left, int top, int width) {
  monitor.values[index] = &card::AddReading(parent, kReadings[index].caption, left, top, width)
                               .SetCaption(str::DashboardNoValue);
}

void ShowReading(PageNode& label, DashboardItem item, uint64_t* rpm = nullptr) {
  const std::optional<std::u16string> text = GetDashboardItemText(item, rpm);
  if (text && *text != label.data.shown_value.Text()) FlushNodeUpdates(label.SetText(*text));
}

void TakeReading(size_t index) {
  ShowReading(*monitor.values[index], kReadings[index].item, &monitor.rpm[index]);
}

void FinishRound() {
  UpdateFanIcons(true);
  if (auto* graph = monitor.history->GetWidgetAs<CGraphControl>())
    graph->AppendSample(static_cast<uint16_t>(GetBoardInfoValue(BoardValue::ProcessorCelsius)));
  ShowReading(*monitor.temperature, DashboardItem::ProcessorTemperature);
}

/// Adds the well of a graph with its three rules, and the graph on top.
PageNode& AddGraph(PageNode& parent, Rect place, const GraphSettings& settings) {
  constexpr int kBands = 4;
  parent.Add(Widget::Page, look::kCard)
      .AddStyle({{Property::Fill, theme::kWell}, {Property::CornerRadius, theme::kControlRadius}})
      .Place(place.left, place.top, place.Width(), place.Height());
  for (int rule = 1; rule < kBands; ++rule) {
    parent.Add(Widget::Image)
        .AddStyle({{Property::Background, theme::kPanel}})
        .Place(place.left, place.top + place.Height() * rule / kBands, place.Width(), 2);
  }
  return parent.Add(Widget::Graph)
      .AddStyle({{Property::GraphSettings, &settings}, {Property::CurveColour, theme::kAccent}})
      .Place(place.left, place.top, place.Width(), place.Height());
}

}  // namespace

void AddTemperatureCard(PageNode& page) {
  constexpr int kValueWidth = Grid(10);
  constexpr Rect kGraph = Rect::FromSize(card::kPadding, Grid(6), card::kInnerWidth, Grid(8));
  constexpr int kColumn = card::kInnerWidth / 2 - Grid(1);
  constexpr int kReadingsTop = kGraph.bottom + card::kGap + card::kHalfGap;

  AtSetupExit([] { monitor = {}; });
  PageNode& heat =
      card::Add(page, card::kTemperature, picture::TemperatureIcon, str::DashboardCpuTemperature);
  monitor.temperature =
      &heat.Add(Widget::TextLabel, look::kHeading)
           .AddStyle({{Property::TextAlign, Align::End}, {Property::TextVAlign, Align::Center}})
           .Place(kGraph.right - kValueWidth, Grid(1), kValueWidth, Grid(4))
           .SetCaption(str::DashboardNoValue);
  monitor.history = &AddGraph(heat, kGraph, kHistory);
  AddReading(heat, kFanCount, card::kPadding, kReadingsTop, kColumn);
  AddReading(heat, kFanCount + 1, card::kPadding + kColumn, kReadingsTop,
             card::kInnerWidth - kColumn);
}

void AddFanCard(PageNode& page) {
  constexpr int kIconSize = Grid(4);
  constexpr int kRowHeight = Grid(7);
  PageNode& fans = card::Add(page, card::kFans, picture::FansIcon, str::DashboardFanProfile);
  int top = Grid(6);
  for (size_t fan = 0; fan < kFanCount; ++fan, top += kRowHeight) {
    if (fan != 0)
      fans.Add(Widget::Image, look::kDivider).Place(card::kPadding, top, card::kInnerWidth, 1);
    monitor.fan_icons[fan] =
        &fans.Add(Widget::AnimatedImage)
             .Place(card::kPadding, top + (kRowHeight - kIconSize) / 2, kIconSize, kIconSize);
    AddReading(fans, fan, Grid(8), top + Grid(1), Grid(24));
  }

  constexpr int kLeft = card::kMiddle - card::kLeft + card::kPadding;
  constexpr Rect kPreview = Rect::FromSize(kLeft, Grid(6), kPreviewWidth, kPreviewHeight);
  fans.Add(Widget::TextLabel, look::kHint)
      .AddStyle({{Property::TextVAlign, Align::Center}})
      .Place(kLeft, card::kTitleTop, kPreviewWidth, card::kLineHeight)
      .SetCaption(str::DashboardFanPreview);
  monitor.preview = &AddGraph(fans, kPreview, kCurve)
                         .AddStyle({{Property::CurveOffsetX, kPreviewMargin},
                                    {Property::CurveOffsetY, kPreviewMargin}});
  PageNode& button =
      fans.Add(Widget::Button, card::kButton)
          .Place(kLeft, kPreview.bottom + Grid(1), kPreviewWidth, theme::kControlHeight)
          .SetCaption(str::DashboardFanButton)
          .OnActivate(OpenFanPage);
  AddTooltip(button, str::FanTip);
}

void RefreshDashboardMonitor() {
  TakeReading(monitor.position);
  monitor.position = (monitor.position + 1) % std::size(kReadings);
  if (monitor.position == 0) FinishRound();
}

// Later looks go on with the readings of the ticks, so that the graph keeps its pace.
void StartDashboardMonitor() {
  if (!std::exchange(monitor.has_readings, true)) {
    for (size_t index = 0; index < std::size(kReadings); ++index) TakeReading(index);
    ShowReading(*monitor.temperature, DashboardItem::ProcessorTemperature);
  }
  UpdateFanIcons(true);
}

void UpdateFanIcons(bool run) {
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    auto* icon = monitor.fan_icons[fan]->GetWidgetAs<CAnimatedImage>();
    if (!icon) continue;
    const uint64_t rpm = monitor.rpm[fan];
    icon->SetStillImage(rpm == 0 ? picture::FanStopped : 0);
    icon->SetStyle(rpm < kFastFanRpm ? AnimationStyle::SlowFan : AnimationStyle::FastFan);
    icon->SetRunning(run && rpm != 0);
  }
}

void RefreshFanPreview() {
  if (!monitor.preview) return;
  const int margins = 2 * ScaleX(kPreviewMargin);
  monitor.curve = BlocksToChart(tools::CpuFanCurves(), ScaleX(kPreviewWidth) - margins,
                                ScaleY(kPreviewHeight) - margins);
  monitor.preview->AddStyle({{Property::CurveRecord, &monitor.curve}});
}

}  // namespace gui
