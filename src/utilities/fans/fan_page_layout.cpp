/*
 * Builds the fan page from two tables: kItems says which node hangs under which parent and kStyles
 * gives each one its place and look. BuildFanPageItems turns them into a node tree and then adds
 * the header, the footer and the axis labels. Tabs and charts come later through AddFanTab and
 * AddFanChart, which look up their parent nodes in that finished tree, so the page has to be built
 * first. The plot inset is shared by the chart's style and the axis labels, and both have to use
 * the same value for the numbers to line up with the curve.
 */
#include "utilities/fans/fan_page_layout.h"

#include <cmath>

#include "gui/pages/frame/bars.h"
#include "gui/pages/page_looks.h"
#include "gui/widgets/containers/page_container.h"
#include "platform/fan_curve_table.h"
#include "strings/driver.h"
#include "uefi/format.h"

namespace utilities {
namespace {

using namespace gui;
using theme::Grid;
using Widget = WidgetTypeCode;
using enum FanItem;

// A row holds the node, its parent, its widget type and, where the text is fixed, a string id.
// Root names itself as its parent, and each other parent stands above its children.
constexpr ItemTableEntry<FanItem> kItems[] = {
    {Root, Root, Widget::Page},
    {FanCard, Root, Widget::Page},
    {Title, FanCard, Widget::TextLabel, str::FanPageTitle},
    {FanList, FanCard, Widget::Page},
    {ListDivider, FanCard, Widget::Image},
    {OptimizeAll, FanCard, Widget::Button, str::FanOptimizeAll},
    {Help, FanCard, Widget::TextLabel, str::FanPageHelp},
    {CurveCard, Root, Widget::Page},
    {ActiveIcon, CurveCard, Widget::Image},
    {IdleIcon, CurveCard, Widget::Image},
    {FanName, CurveCard, Widget::TextLabel},
    {CurveTypeSwitch, CurveCard, Widget::Switch},
    {ChartArea, CurveCard, Widget::Page},
    {PointHint, CurveCard, Widget::TextLabel, str::FanPointKeys},
    {Profiles, CurveCard, Widget::Page},
    {Standard, Profiles, Widget::Button, str::FanStandard},
    {Silent, Profiles, Widget::Button, str::FanSilent},
    {Turbo, Profiles, Widget::Button, str::FanTurbo},
    {FullSpeed, Profiles, Widget::Button, str::FanFullSpeed},
    {Manual, Profiles, Widget::Button, str::FanManual},
    {ButtonDivider, CurveCard, Widget::Image},
    {Buttons, CurveCard, Widget::Page},
    {FanOffBox, Buttons, Widget::CheckBox},
    {FanOffLabel, Buttons, Widget::TextLabel, str::FanOff},
    {Undo, Buttons, Widget::Button, str::FanUndo},
    {Apply, Buttons, Widget::Button, str::FanApply},
    {Exit, Buttons, Widget::Button, str::ExitEsc},
};

// The cards reach from one margin below the header down to the top edge of the footer.
constexpr int kCardsTop = kHeaderHeight + kPageMargin;
constexpr int kCardsHeight = kFooterTop - kCardsTop;
constexpr int kPadding = Grid(2);

constexpr int kFanCardWidth = Grid(31);
constexpr int kTabWidth = kFanCardWidth - 2 * kPadding;
constexpr int kTabHeight = Grid(6);
// The step is the tab plus a gap of one grid unit, 6 + 1 = 7. FanList is three steps high and
// starts at 8, so it ends at 8 + 21 = 29, just above the divider at 30. A taller step or more tabs
// means moving what lies below.
constexpr int kTabStep = kTabHeight + Grid(1);

constexpr int kCurveCardLeft = kPageMargin + kFanCardWidth + Grid(1);
// The curve card takes the width that the fan card, the gap between them and both page margins
// leave over.
constexpr int kCurveCardWidth = kDesignWidth - kCurveCardLeft - kPageMargin;
constexpr int kInnerWidth = kCurveCardWidth - 2 * kPadding;
// Five columns have only four gaps between them, so one gap is added before dividing. The fifth
// button then ends at the right edge of the row, short of it by at most the remainder of the
// division.
constexpr int kButtonStep = (kInnerWidth + Grid(1)) / 5;
constexpr int kButtonWidth = kButtonStep - Grid(1);

/// A point's corner lies where its centre does on the plot, so the plot is inset by half a point.
constexpr int kPointSize = 21;
// 21 / 2 gives 10 in whole numbers.
constexpr int kPlotInset = kPointSize / 2;
// The space left of the chart holds the percentage labels, which are 6 units wide with a gap of 1,
// and the fan icon above them.
constexpr int kChartLeft = Grid(8);
constexpr int kChartTop = Grid(8);
constexpr int kChartWidth = kCurveCardWidth - kChartLeft - kPadding;
// The chart ends at 8 + 49 = 57, the temperature labels below it take 3 units up to 60, and
// PointHint starts at 61.
constexpr int kChartHeight = Grid(49);
constexpr int kAxisStep = 20;

// Each property that kChosenButton overrides is also set here. MarkChosen relies on this to undo
// the chosen look, so a property added there needs its plain value here.
constexpr PropertyNode kPlainButton[] = {
    {Property::TextColour, theme::kText},
    {Property::HoverTextColour, theme::kText},
    {Property::FocusedTextColour, theme::kAccent},
    {Property::HoverFocusedTextColour, theme::kAccentHover},
    {Property::Fill, theme::kRaised},
    {Property::FocusedFill, theme::kRaised},
    {Property::HoverFill, theme::kRaisedHover},
    {Property::HoverFocusedFill, theme::kRaisedHover},
    {Property::DisabledFill, theme::kClear},
    {Property::Border, theme::kOutline},
};

// An alpha of 0x48 out of 0xFF is about 28 percent.
constexpr Color kChosenFill = WithAlpha(theme::kAccent, 0x48);
// The entries after the include replace the plain ones of the same name. The fill is the same with
// and without focus or hover, and the focused text goes back to the normal colour in place of the
// accent.
constexpr PropertyNode kChosenButton[] = {
    Include(kPlainButton),
    {Property::FocusedTextColour, theme::kText},
    {Property::HoverFocusedTextColour, theme::kText},
    {Property::Fill, kChosenFill},
    {Property::FocusedFill, kChosenFill},
    {Property::HoverFill, kChosenFill},
    {Property::HoverFocusedFill, kChosenFill},
    {Property::DisabledFill, theme::kHoverWash},
    {Property::Border, theme::kClear},
};

constexpr PropertyNode kRowButton[] = {Include(look::kButton), {Property::Width, kButtonWidth}};
constexpr PropertyNode kProfileButton[] = {Include(kRowButton),
                                           {Property::Height, theme::kRowHeight}};
// Profiles and Buttons share this left edge and width, and their children count X from it. That
// keeps Undo, Apply and Exit exactly below Turbo, FullSpeed and Manual.
constexpr PropertyNode kRow[] = {{Property::X, kPadding},
                                 {Property::Width, kInnerWidth},
                                 {Property::NavigationMode, PageNavigationMode::RowLeavingBoth}};
// ActiveIcon and IdleIcon both use this box, so they lie on top of each other.
constexpr PropertyNode kFanIcon[] = {{Property::X, kPadding},
                                     {Property::Y, kPadding},
                                     {Property::Width, Grid(4)},
                                     {Property::Height, Grid(4)}};
constexpr PropertyNode kHeading[] = {Include(look::kHeading),
                                     {Property::Y, kPadding},
                                     {Property::Height, Grid(4)},
                                     {Property::TextVAlign, Align::Center}};

// clang-format off
constexpr StyleTableRow<FanItem> kStyles[] = {
    {Root, {Include(look::kFullPage), {Property::NavigationMode, PageNavigationMode::Wrap}}},

    {FanCard, {Include(look::kCard), {Property::X, kPageMargin}, {Property::Y, kCardsTop},
               {Property::Width, kFanCardWidth}, {Property::Height, kCardsHeight}}},
    {Title, {Include(kHeading), {Property::X, kPadding}, {Property::Width, kTabWidth}}},
    {FanList, {{Property::X, kPadding}, {Property::Y, kChartTop}, {Property::Width, kTabWidth},
               {Property::Height, 3 * kTabStep}}},
    {ListDivider, {Include(look::kDivider), {Property::X, kPadding}, {Property::Y, Grid(30)},
                   {Property::Width, kTabWidth}}},
    {OptimizeAll, {Include(look::kButton), {Property::X, kPadding}, {Property::Y, Grid(32)},
                   {Property::Width, kTabWidth}}},
    {Help, {Include(look::kHint), {Property::X, kPadding}, {Property::Y, Grid(39)},
            {Property::Width, kTabWidth}, {Property::Height, Grid(30)}}},

    {CurveCard, {Include(look::kCard), {Property::X, kCurveCardLeft}, {Property::Y, kCardsTop},
                 {Property::Width, kCurveCardWidth}, {Property::Height, kCardsHeight}}},
    {ActiveIcon, {Include(kFanIcon), {Property::Image, picture::FanFast0}}},
    {IdleIcon, {Include(kFanIcon), {Property::Image, picture::FanStopped}}},
    {FanName, {Include(kHeading), {Property::X, kChartLeft}, {Property::Width, Grid(40)}}},
    {CurveTypeSwitch, {Include(look::kFanModeSwitch), {Property::Y, kPadding},
                       {Property::X, kCurveCardWidth - kPadding - Grid(14)}}},
    {ChartArea, {{Property::X, kChartLeft}, {Property::Y, kChartTop},
                 {Property::Width, kChartWidth}, {Property::Height, kChartHeight}}},
    {PointHint, {Include(look::kHint), {Property::X, kPadding}, {Property::Y, Grid(61)},
                 {Property::Width, kInnerWidth}, {Property::Height, Grid(5)},
                 {Property::TextAlign, Align::Center}, {Property::TextVAlign, Align::Center}}},

    {Profiles, {Include(kRow), {Property::Y, Grid(66)}, {Property::Height, theme::kRowHeight}}},
    {Standard, {Include(kProfileButton)}},
    {Silent, {Include(kProfileButton), {Property::X, kButtonStep}}},
    {Turbo, {Include(kProfileButton), {Property::X, 2 * kButtonStep}}},
    {FullSpeed, {Include(kProfileButton), {Property::X, 3 * kButtonStep}}},
    {Manual, {Include(kProfileButton), {Property::X, 4 * kButtonStep}}},

    {ButtonDivider, {Include(look::kDivider), {Property::X, kPadding}, {Property::Y, Grid(73)},
                     {Property::Width, kInnerWidth}}},
    {Buttons, {Include(kRow), {Property::Y, Grid(75)}, {Property::Height, theme::kControlHeight}}},
    {FanOffBox, {Include(look::kCheckBox), {Property::Y, 4}}},
    {FanOffLabel, {Include(look::kLabel), {Property::X, Grid(4)}, {Property::Width, Grid(30)},
                   {Property::Height, theme::kControlHeight},
                   {Property::TextVAlign, Align::Center}}},
    {Undo, {Include(kRowButton), {Property::X, 2 * kButtonStep}}},
    {Apply, {Include(kRowButton), {Property::X, 3 * kButtonStep}}},
    {Exit, {Include(kRowButton), {Property::X, 4 * kButtonStep}}},
};
// clang-format on

constexpr PropertyNode kTab[] = {
    Include(look::kButton), {Property::TextAlign, Align::Start}, {Property::TextX, Grid(2)}};
constexpr PropertyNode kTabSpeed[] = {
    Include(look::kHint), {Property::TextAlign, Align::End}, {Property::TextVAlign, Align::Center}};
constexpr PropertyNode kAxisLabel[] = {Include(look::kHint),
                                       {Property::FontSize, theme::kCaptionSize},
                                       {Property::TextVAlign, Align::Center}};

// CurveOffsetX and CurveOffsetY shift the curve by the same inset that AddAxisLabels allows for.
// The three border colours equal the fill of the well, so no outline shows in those states.
constexpr PropertyNode kChart[] = {
    Include(look::kField),
    Include(look::kFanChart),
    {Property::Width, kChartWidth},
    {Property::Height, kChartHeight},
    {Property::CurveOffsetX, kPlotInset},
    {Property::CurveOffsetY, kPlotInset},
    {Property::Border, theme::kWell},
    {Property::HoverBorder, theme::kWell},
    {Property::DisabledBorder, theme::kWell},
    {Property::DisabledFill, theme::kWell},
    {Property::HighlightColour, theme::kPanel},
};

// Labels the temperatures below the chart and the percentages to its left. The labels are children
// of the card and not of the chart, so kChartLeft and kChartTop are part of their coordinates.
void AddAxisLabels(PageNode& card) {
  constexpr int kWidth = Grid(6);
  constexpr int kHeight = Grid(3);
  // The inset is scaled like a width on both axes, so its height in design units has to be worked
  // back from the screen. If ScaleX(10) gave 15 and VerticalScale were 1.25, inset_y would be 12.
  const int inset_y = static_cast<int>(std::lround(ScaleX(kPlotInset) / VerticalScale));
  // Both axes run from 0 to 100, so one loop serves them with six labels each.
  for (int value = 0; value <= 100; value += kAxisStep) {
    // Multiplying before dividing matters, as value / 100 alone would be 0 for each value below
    // 100.
    const int x = kChartLeft + kPlotInset + (kChartWidth - 2 * kPlotInset) * value / 100;
    // Y grows downwards, so the value is turned round: 100 lands at the upper inset, 0 at the
    // lower one and 20 at four fifths of the way down.
    const int y = kChartTop + inset_y + (kChartHeight - 2 * inset_y) * (100 - value) / 100;
    card.Add(Widget::TextLabel, kAxisLabel)
        .AddStyle({{Property::TextAlign, Align::Center}})
        .Place(x - kWidth / 2, kChartTop + kChartHeight, kWidth, kHeight)
        .SetText(uefi::Format(u"%d°C", value));
    // The box ends one grid unit left of the chart and is centred on y, half its height above and
    // half below.
    card.Add(Widget::TextLabel, kAxisLabel)
        .AddStyle({{Property::TextAlign, Align::End}})
        .Place(kChartLeft - kWidth - Grid(1), y - kHeight / 2, kWidth, kHeight)
        .SetText(uefi::Format(u"%d%%", value));
  }
}

}  // namespace

// The axis labels come last because they need CurveCard, which exists once the tree is built.
Ref<PageNode> BuildFanPageItems() {
  Ref<PageNode> page = BuildPageTree(kItems, kStyles);
  AddHeader(*page, str::FanPageTitle);
  AddFooter(*page);
  AddAxisLabels(*FindNodeById(*page, CurveCard));
  return page;
}

// The tab's place follows from how many children FanList has already: the first lies at 0, the
// second at one step, the third at two. The count is taken before the tab is added, and anything
// else put into the list would push later tabs down.
PageNode& AddFanTab(PageNode& page, uint16_t name, std::function<std::u16string()> speed) {
  PageNode& list = *FindNodeById(page, FanList);
  const int top = static_cast<int>(list.GetChildren().size()) * kTabStep;
  PageNode& tab = list.Add(Widget::Button, kTab).Place(0, top, kTabWidth, kTabHeight);
  // The speed takes the right half of the tab and stops two grid units before its edge. It is
  // given as a function, not as a finished text.
  tab.Add(Widget::TextLabel, kTabSpeed)
      .Place(kTabWidth / 2, 0, kTabWidth / 2 - Grid(2), kTabHeight)
      .ShowText(std::move(speed));
  return tab.SetCaption(name);
}

PageNode& AddFanChart(PageNode& page) {
  // The points stay round on a screen of any shape, as the plot's inset is the same both ways.
  const int point_height = static_cast<int>(std::ceil(ScaleX(kPointSize) / VerticalScale));
  // kChart sets no position, so charts added to the same ChartArea lie on top of each other.
  PageNode& chart = FindNodeById(page, ChartArea)->Add(Widget::FanCurveChart, kChart);
  chart.focusable = true;
  // The points get a height but no position here. The height is appended after kCurvePoint so that
  // it replaces the one from that look.
  for (size_t i = 0; i < platform::kFanCurvePoints; ++i)
    chart.Add(Widget::Image, look::kCurvePoint).AddStyle({{Property::Height, point_height}});
  return chart;
}

// The two tables are arrays of different lengths and have no common type. Converting one to
// PropertyList lets the conditional convert the other as well.
void MarkChosen(PageNode& button, bool chosen) {
  button.AddStyle(chosen ? PropertyList(kChosenButton) : kPlainButton);
}

}  // namespace utilities
