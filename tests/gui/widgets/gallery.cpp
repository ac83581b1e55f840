/*
 * Fills a desktop with sample pages: specimens in a table of looks, controls, drawing effects and
 * containers. Each page function calls AddPage, works out rectangles in design coordinates and
 * hands them to the card helpers, which build the content. Those helpers mostly get from AddCard a
 * card and the area left in it, measured from the card's own corner. Views and controls are kept
 * alive by their parents, so local references may go out of scope. ShowLooks also shortens the
 * caller's span by what it has placed, so that repeated calls go through the rest.
 */
#include "tests/gui/widgets/gallery.h"

#include <cmath>

#include "generated/pictures.h"
#include "gui/core/animation.h"
#include "gui/core/canvas.h"
#include "gui/core/input_manager.h"
#include "gui/core/screen_scale.h"
#include "gui/core/text.h"
#include "gui/core/timer.h"
#include "gui/widgets/containers/dialog_container.h"
#include "gui/widgets/containers/drag_list.h"
#include "gui/widgets/containers/horizontal_list.h"
#include "gui/widgets/containers/panel.h"
#include "gui/widgets/containers/slide_out.h"
#include "gui/widgets/containers/stack_container.h"
#include "gui/widgets/containers/tree_node.h"
#include "gui/widgets/containers/vertical_list.h"
#include "gui/widgets/controls/buttons/clock_display.h"
#include "gui/widgets/controls/entry/date_time_controls.h"
#include "gui/widgets/controls/gauges/graph_control.h"
#include "gui/widgets/controls/gauges/scale.h"
#include "gui/widgets/controls/lists/drop_down.h"
#include "gui/widgets/controls/pictures/animated_image.h"
#include "tests/gui/widgets/controls/control_builder.h"
#include "uefi/format.h"

namespace test {
namespace {

using namespace gui;
using theme::Grid;

constexpr int kMargin = Grid(3);
constexpr int kPadding = Grid(2);
constexpr int kTop = Grid(9);
constexpr int kInnerWidth = kDesignWidth - 2 * kMargin;

/// Creates a control that covers `area`.
template <typename T>
T* Place(CControl* parent, const Rect& area, Style style, std::u16string_view text = {}) {
  // The nodes of style are passed on as a pointer and a length, not copied here, so they have to
  // live until Add returns. X and Y count from the corner of parent.
  return Add<T>(parent,
                {{Property::Include, {style.begin(), style.size()}},
                 {Property::X, area.left},
                 {Property::Y, area.top},
                 {Property::Width, area.Width()},
                 {Property::Height, area.Height()}},
                text);
}

void AddText(CControl* parent, const Rect& area, Style style, std::u16string_view text) {
  Place<CTextLabel>(
      parent, area,
      {{Property::Include, {style.begin(), style.size()}}, {Property::TextVAlign, Align::Center}},
      text);
}

CControl* AddPage(CView* desktop, std::u16string_view title) {
  auto* page = Add<CPageContainer>(desktop, {{Property::Width, kDesignWidth},
                                             {Property::Height, kDesignHeight},
                                             {Property::Background, theme::kGround},
                                             {Property::ClipChildren, true}});
  // Added before anything else on the page; ShowEffects relies on that when it picks up the title
  // as the last child.
  AddText(page, Rect::FromSize(kMargin, kPadding, Grid(40), Grid(5)),
          {Include(look::kHeading), {Property::FontSize, theme::kTitleSize}}, title);
  return page;
}

/// A card with a title. Returns it with the area that is left inside.
std::pair<CControl*, Rect> AddCard(CControl* page, const Rect& area, std::u16string_view title) {
  auto* card = Place<CPageContainer>(page, area, {Include(look::kCard)});
  // Counted from the card's corner and not the page's: a card Grid(60) wide leaves Grid(2) to
  // Grid(58). The top Grid(5) is kept for the title.
  const Rect inside = {kPadding, Grid(5), area.Width() - kPadding, area.Height() - kPadding};
  AddText(card, {inside.left, Grid(1), inside.right, Grid(4)}, {Include(look::kHint)}, title);
  return {card, inside};
}

void AddChip(CControl* parent, int width, std::u16string_view text) {
  // Sets no position, as the lists, stacks, button rows and drawer it is used in place their
  // children themselves. Focus and hover show in the text colour; the fill gets no variant here.
  Add<CTextLabel>(parent,
                  {Include(look::kLabel),
                   {Property::FontSize, theme::kSmallSize},
                   {Property::Width, width},
                   {Property::Height, theme::kControlHeight},
                   {Property::TextAlign, Align::Center},
                   {Property::TextVAlign, Align::Center},
                   {Property::FocusedTextColour, theme::kAccent},
                   {Property::HoverTextColour, theme::kAccentHover},
                   {Property::HoverFocusedTextColour, theme::kAccent},
                   {Property::CornerRadius, theme::kControlRadius},
                   {Property::FrameMargin, 0},
                   {Property::DrawFill, true},
                   {Property::Fill, theme::kRaised},
                   {Property::Focusable, true}},
                  text);
}

void AddSettings(CControl* page, const Rect& area) {
  const auto [card, inside] = AddCard(page, area, u"Vertical list of panels");
  // Starts Grid(1) left of the inner area, which the rows' LeftMargin makes up for, and runs on to
  // the card's right edge, so that a strip of kPadding stays free beside the rows.
  auto* list =
      Place<CVerticalListContainer>(card, {Grid(1), inside.top, area.Width(), inside.bottom}, {});
  for (int i = 1; i <= 60; ++i) {
    auto* row = Add<CPanel>(list, {Include(look::kRow),
                                   {Property::Width, inside.Width()},
                                   {Property::Height, theme::kRowHeight},
                                   {Property::LeftMargin, Grid(1)}});
    const Style cell = {Include(look::kLabel),
                        {Property::Height, theme::kRowHeight},
                        {Property::TextVAlign, Align::Center},
                        {Property::Width, inside.Width() / 2 - Grid(1)}};
    auto* caption = Add<CTextLabel>(row, cell, uefi::Format(u"Core %d ratio", i));
    auto* value = Add<CTextLabel>(row,
                                  {{Property::Include, {cell.begin(), cell.size()}},
                                   {Property::TextAlign, Align::End},
                                   {Property::FocusedTextColour, theme::kAccent},
                                   {Property::Focusable, true}},
                                  u"Auto");
    // Disables rows 4, 11, 18 and so on up to 60, so the list also ends on a disabled row. Both
    // labels are set, since SetState is given a single control.
    if (i % 7 == 4) {
      SetState(caption, ControlState::Disabled);
      SetState(value, ControlState::Disabled);
    }
  }
}

void AddTree(CControl* page, const Rect& area) {
  const auto [card, inside] = AddCard(page, area, u"Tree");
  auto* list = Place<CVerticalListContainer>(
      card, {inside.left, inside.top, area.Width(), inside.bottom}, {});
  const auto add_node = [](CControl* parent, std::u16string_view text, bool expandable) {
    return Add<CTreeNodeContainer>(
        parent,
        {Include(look::kTreeNode), {Property::Expandable, expandable}, {Property::Focusable, true}},
        text);
  };
  // Each name yields six rows when open: itself, Configuration with three leaves, and Information,
  // which makes 18 in the list.
  for (const auto name : {u"Advanced", u"Monitor", u"Boot"}) {
    auto* node = add_node(list, name, true);
    auto* group = add_node(node, u"Configuration", true);
    for (const auto leaf : {u"Mode", u"Speed", u"Delay"}) add_node(group, leaf, false);
    add_node(node, u"Information", false);
    group->Expand();
    node->Expand();
  }
}

void AddDragList(CControl* page, const Rect& area) {
  const auto [card, inside] = AddCard(page, area, u"Drag list");
  auto* list = Place<CDragListContainer>(
      card, inside, {{Property::Orientation, Orientation::Vertical}, {Property::ListGap, Grid(1)}});
  for (int i = 1; i <= 12; ++i) AddChip(list, inside.Width(), uefi::Format(u"Drive %d", i));
}

void AddStack(CControl* page, const Rect& area) {
  const auto [card, inside] = AddCard(page, area, u"Stack");
  // Grid(1) wider than the inner area. In the card from ShowContainers that is Grid(49): four
  // chips with three gaps take Grid(47), a fifth would need Grid(59), so the seven chips form two
  // rows.
  auto* stack = Place<CStackContainer>(
      card, {inside.left, inside.top, inside.right + Grid(1), inside.bottom},
      {{Property::HorizontalGap, Grid(1)}, {Property::VerticalGap, Grid(1)}});
  for (int i = 1; i <= 7; ++i) AddChip(stack, Grid(11), uefi::Format(u"Fan %d", i));
}

void AddDialog(CControl* page, const Rect& area) {
  auto* dialog = Place<CDialogContainer>(page, area, {Include(look::kCard)});
  // Moves the rectangle to the origin, since children count from the dialog's corner, then takes
  // kPadding off each side: an area Grid(40) wide gives Grid(2) to Grid(38).
  const Rect inside = area.Moved(-area.left, -area.top).Grown(-kPadding);
  AddText(dialog, {inside.left, Grid(1), inside.right, Grid(4)}, {Include(look::kHint)}, u"Dialog");
  AddText(dialog, {inside.left, Grid(5), inside.right, Grid(9)}, {Include(look::kLabel)},
          u"Save the changes and reset?");
  auto* buttons = Place<CPanel>(dialog, {inside.left, Grid(10), area.Width() - 6, inside.bottom},
                                {{Property::PanelMode, PanelMode::ButtonRow}});
  for (const auto caption : {u"OK", u"Cancel"}) AddChip(buttons, Grid(11), caption);
}

void AddDrawer(CControl* page) {
  // Sits in the page's top right corner and overlaps the tab row, so ShowContainers adds it last,
  // above the rest.
  auto* drawer =
      Place<CSlideOutContainer>(page, {kDesignWidth - Grid(15), 0, kDesignWidth, Grid(14)},
                                {{Property::Orientation, Orientation::Vertical},
                                 {Property::ListStart, Grid(2)},
                                 {Property::ListGap, Grid(1)}});
  for (const auto caption : {u"Profiles", u"Search"}) AddChip(drawer, Grid(12), caption);
}

void AddFanChart(CControl* page, const Rect& area) {
  const auto [card, inside] = AddCard(page, area, u"Fan-curve chart");
  AddCurvePoints(Add<CFanCurveChart>(card, {Include(look::kFanChart),
                                            {Property::X, inside.left},
                                            {Property::Y, inside.top},
                                            {Property::Background, theme::kWell},
                                            {Property::CurveRecord, &kFanCurves}}));
}

void AddGraph(CControl* page, const Rect& area) {
  // Static, because the graph is given its address and may read it after this function has
  // returned.
  static constexpr GraphSettings kCelsius = {.full_scale = 100};
  const auto [card, inside] = AddCard(page, area, u"Graph");
  auto* graph = Place<CGraphControl>(card, inside,
                                     {Include(look::kGraph), {Property::GraphSettings, &kCelsius}});
  // One sample per pixel of width. The two sines add or take at most 23, so values stay between 25
  // and 71, above zero and below full_scale; x 20 gives 60.6, which the cast cuts to 60.
  for (int x = 0; x < inside.Width(); ++x) {
    graph->AppendSample(
        static_cast<uint16_t>(48 + 18 * std::sin(x / 40.0) + 5 * std::sin(x / 9.0)));
  }
}

void AddDial(CControl* page, const Rect& area) {
  const auto [card, inside] = AddCard(page, area, u"Dial");
  WithValue(Add<CScale>(card, {Include(look::kDial), {Property::X, 12}, {Property::Y, inside.top}}),
            WidgetStyleCode::Uint16, WidgetValue::FromNumber(370));
}

void AddPicker(CControl* page, const Rect& area) {
  const auto [card, inside] = AddCard(page, area, u"Date picker");
  auto* date = Add<CDateControl>(card, {Include(look::kPicker),
                                        {Property::X, inside.left},
                                        {Property::Y, inside.top},
                                        {Property::Focusable, true}});
  // 29 February exists in leap years only, so the picker holds a day that a change of year can
  // make invalid. It is set before Enter, which then acts on this date.
  WithValue(date, WidgetStyleCode::Date, WidgetValue::FromTime({2024, 2, 29}));
  date->OnEvent(ActionCode::Enter);
}

void AddFields(CControl* page, const Rect& area) {
  const auto [card, inside] = AddCard(page, area, u"Drop-downs and fields in a list");
  auto* list =
      Place<CVerticalListContainer>(card, {Grid(1), inside.top, area.Width(), inside.bottom}, {});
  for (int i = 1; i <= 24; ++i) {
    auto* row = Add<CPanel>(list, {Include(look::kRow),
                                   {Property::Width, inside.Width()},
                                   {Property::Height, theme::kRowHeight},
                                   {Property::LeftMargin, Grid(1)},
                                   {Property::TopMargin, Grid(1) / 2}});
    const int width = inside.Width() / 2 - Grid(1);
    Add<CTextLabel>(row,
                    {Include(look::kLabel),
                     {Property::Width, width},
                     {Property::Height, theme::kControlHeight},
                     {Property::TextVAlign, Align::Center}},
                    uefi::Format(u"Channel %d", i));
    const PropertyNode cell[] = {{Property::Width, width}, {Property::Focusable, true}};
    if (i % 3 == 0) {
      // Every third row is a number field. The range takes unsigned values, so -30 is cast to
      // avoid a narrowing error inside the braces; the values, -3 down to -24, lie within it.
      WithRange(Add<CEditBox>(row, {Include(look::kEditBox), Include(cell)}), WidgetStyleCode::Int8,
                {static_cast<uint64_t>(-30), 30, 1}, -i);
      continue;
    }
    // Even rows get short lists of 4, 10 or 16 options and odd ones long lists of 25, 43 or 49:
    // row 5 has 25 % 30 + 24 = 49, row 10 has 100 % 30 = 10.
    auto* choice = WithOptions(Add<CDropDown>(row, {Include(look::kDropDown), Include(cell)}),
                               NumberedOptions(i * i % 30 + 24 * (i % 2)), 0);
    // Nothing else on this page stores the choice, so the callback writes the picked value back
    // into the control. It captures a plain pointer to the very control it is set on, so it must
    // not be used beyond that control's life.
    choice->SetActionCallback(
        [choice](ActionData*, ControlEvent& event) { choice->SetValueText(event.value); });
  }
}

// Calls the handlers directly instead of moving the real pointer or focus, so that many controls
// on one page can look focused or hovered at once. The tests are no else chain, because
// HoverFocused needs both calls; Normal matches none.
void ForceLook(CControl& control, VisualState look) {
  if (look == VisualState::Disabled) SetState(&control, ControlState::Disabled);
  if (look == VisualState::Focused || look == VisualState::HoverFocused) control.OnFocusIn();
  if (look == VisualState::Hover || look == VisualState::HoverFocused) control.OnEnter({});
}

/// Bars of strong colours, painted by the view itself so that a colour matrix applies to them.
class Swatch : public CWidget {
 public:
  using CWidget::CWidget;
  void Paint(Canvas& canvas) override {
    constexpr Color kBars[] = {0xFFE8443A,     0xFFF5A623, 0xFF7ED321,
                               theme::kAccent, 0xFF4A6CF7, 0xFFBD10E0};
    // Integer division can leave up to 5 pixels over at the right: a width of 310 gives bars of
    // 51, the last of which ends at 304 after its inset of 2.
    const int width = GetView()->GetWidth() / static_cast<int>(std::size(kBars));
    for (size_t bar = 0; bar < std::size(kBars); ++bar) {
      const int left = static_cast<int>(bar) * width;
      canvas.FillRoundRect({left + 2, 0, left + width - 2, GetView()->GetHeight()}, 4,
                           {.color = kBars[bar], .anti_alias = true});
    }
  }
};

/// Counts how often the cache of `watched` is made again, and says so. It looks after the views
/// have painted, which drops the caches of what changed, and before the flush makes them again.
class CacheWatch : public CText {
 public:
  CacheWatch(CView* parent, CView* watched) : CText(parent), watched_(watched) {
    // The callback captures this, so the destructor has to take the subscription back, or it would
    // run on a destroyed label.
    subscription_ =
        CInputManager::Instance().AddEventSubscriber(LoopEvent::Draw, [this] { Look(); });
    SetText(u"Cache not made yet");
  }
  ~CacheWatch() override { CInputManager::Instance().RemoveEventSubscriber(subscription_); }

  int builds = 0;

 private:
  void Look() {
    // The view is held weakly and may be gone. A cache that is invalid at this moment is one the
    // coming flush will make, so each such look counts as one build; the first finds none made
    // yet.
    if (!watched_ || watched_->IsCacheValid()) return;
    ++builds;
    SetText(builds == 1 ? std::u16string(u"Cache made once")
                        : uefi::Format(u"Cache made %d times", builds));
  }

  WeakRef<CView> watched_;
  int subscription_ = -1;
};

/// A ticking number, which changes the cached subtree once a second.
class Ticker : public CText {
 public:
  explicit Ticker(CView* parent) : CText(parent) {
    timer_ = CTimerService::Instance().AddWidgetTimer(GetView(), CTimerService::kTicksPerSecond);
    SetText(u"0 s");
  }
  void OnTimer(int) override { SetText(uefi::Format(u"%d s", ++seconds_)); }

 private:
  Timer timer_;
  int seconds_ = 0;
};

/// A block that slides to the end of its track and back, without end.
class Shuttle : public CWidget, private IAnimationClient {
 public:
  Shuttle(CView* parent, int track) : CWidget(parent), track_(track) {
    GetView()->SetSize(Grid(3), Grid(3));
    GetView()->SetBackgroundColour(theme::kAccent);
    // Client and timing are set before Start. track_ already has its value here, so a step that
    // comes at once can use it.
    animation_.client = this;
    animation_.duration_ms = 1200;
    animation_.auto_reverse = true;
    animation_.easing = EaseOutQuad;
    animation_.Start();
  }

 private:
  void OnAnimationStep(uint32_t, double value) override {
    // The block is Grid(3) wide, so at value 1 its right edge meets the end of the track, and at 0
    // it stands at the left end. Rounding takes the nearest pixel, where a bare cast would cut 9.9
    // to 9.
    GetView()->SetX(static_cast<int>(std::lround(value * (track_ - Grid(3)))));
  }

  int track_;
  CAnimation animation_;
};

CText* AddPlainText(CView* parent, const Rect& area, std::u16string_view text, int size) {
  const Ref<CText> label = Make<CText>(parent);
  label->font_size = size;
  label->GetView()->SetTextColour(theme::kText);
  label->GetView()->SetPosition(area.left, area.top);
  label->GetView()->SetSize(area.Width(), area.Height());
  label->SetText(text);
  // The parent keeps the label alive after the local reference is gone; the pointer is good as
  // long as the label stays in it.
  return label.get();
}

/// Stripes and words over `area` of `parent`, drawn as if `parent` stood at `shift` within it.
void AddBusyBackground(CView* parent, const Rect& area, Point shift = {}) {
  const Ref<CView> ground = Make<CView>(parent);
  // For the copy inside the dialog's pane, area starts Grid(6) left of and above the box, so
  // ground goes to -Grid(6) both ways. Without a shift it lies at the corner of area.
  ground->SetPosition(area.left - shift.x, area.top - shift.y);
  ground->SetSize(area.Width(), area.Height());
  ground->SetClipChildren(true);
  for (int i = 0; i * Grid(4) < area.Width(); ++i) {
    const Ref<CView> stripe = Make<CView>(ground);
    stripe->SetPosition(i * Grid(4), 0);
    stripe->SetSize(Grid(2), area.Height());
    stripe->SetBackgroundColour(i % 3 == 0 ? theme::kAccent : i % 3 == 1 ? 0xFFE8443A : 0xFFF5A623);
  }
  for (int line = 0; line < 7; ++line) {
    AddPlainText(ground, Rect::FromSize(0, line * Grid(5), area.Width(), 32),
                 u"CPU 4.2 GHz  DRAM 3200  FAN 1450 rpm  VCORE 1.25 V", 18);
  }
}

void AddFrostedDialog(CControl* page, const Rect& area) {
  const auto [card, inside] = AddCard(page, area, u"Frosted dialog over a busy background");
  CView* view = card->GetContentView();
  AddBusyBackground(view, inside);
  // A frosted view blurs all that was composited before it onto the same picture. Drawn as a
  // picture of its own, the dialog blurs the part of the background that lies under it and
  // leaves the rest of the card sharp.
  const Rect box = Rect::FromSize(inside.left + Grid(6), inside.top + Grid(6), Grid(40), Grid(20));
  const Ref<CView> pane = Make<CView>(view);
  pane->SetPosition(box.left, box.top);
  pane->SetSize(box.Width(), box.Height());
  pane->SetCacheSubtree(true);
  // Has to come before the dialog, since a frosted view blurs what was painted beneath it. The
  // shift is the pane's corner, so the copied stripes meet those outside without a jump.
  AddBusyBackground(pane, inside, {box.left, box.top});
  const Ref<CView> dialog = Make<CView>(pane);
  dialog->SetSize(box.Width(), box.Height());
  // 0xB0 of 0xFF is about 69 per cent cover, so the blurred stripes still show through; an opaque
  // colour would hide them.
  dialog->SetBackgroundColour(WithAlpha(theme::kPanel, 0xB0));
  dialog->SetFrosted(true);
  AddPlainText(dialog, Rect::FromSize(Grid(2), Grid(2), Grid(36), Grid(4)), u"Save & Exit Setup",
               theme::kTitleSize);
  AddPlainText(dialog, Rect::FromSize(Grid(2), Grid(8), Grid(36), Grid(4)),
               u"Save configuration and exit?", 18);
  // Put on the card and not in the dialog, because the row needs a control as its parent and the
  // dialog is a bare view. Hence the box's corner is added to the position, and the row is made
  // after the pane to lie above it.
  auto* buttons = Place<CPanel>(
      card, Rect::FromSize(box.left + Grid(2), box.top + Grid(14), Grid(30), theme::kControlHeight),
      {{Property::PanelMode, PanelMode::ButtonRow}});
  for (const auto text : {u"OK", u"Cancel"}) AddChip(buttons, Grid(11), text);
}

void AddColorMatrix(CControl* page, const Rect& area) {
  // Each row of five makes one channel from red, green, blue, alpha and a constant. The weights
  // add up to 1, so white stays white: the bar 0xFFF5A623, with 245, 166 and 35, becomes 73.5 +
  // 97.9 + 3.9, about 175, in each colour channel. The last row keeps alpha as it is.
  constexpr ColorMatrix kGray = {0.30f, 0.59f, 0.11f, 0, 0, 0.30f, 0.59f, 0.11f, 0, 0,
                                 0.30f, 0.59f, 0.11f, 0, 0, 0,     0,     0,     1, 0};
  const auto [card, inside] = AddCard(page, area, u"Colour matrix");
  const int half = inside.Height() / 2;
  for (const bool filtered : {false, true}) {
    const int top = inside.top + (filtered ? half : 0);
    AddPlainText(card->GetContentView(), Rect::FromSize(inside.left, top, inside.Width(), 24),
                 filtered ? u"Through a grey matrix" : u"As painted", 16);
    const Ref<Swatch> swatch = Make<Swatch>(card->GetContentView());
    swatch->GetView()->SetPosition(inside.left, top + Grid(4));
    swatch->GetView()->SetSize(inside.Width(), half - Grid(6));
    if (!filtered) continue;
    swatch->GetView()->SetColorMatrix(kGray);
    swatch->GetView()->SetColorMatrixOn(true);
  }
}

void AddCachedSubtree(CControl* page, const Rect& area) {
  const auto [card, inside] = AddCard(page, area, u"Cached subtree");
  CView* view = card->GetContentView();
  const Ref<CView> cached = Make<CView>(view);
  cached->SetPosition(inside.left, inside.top);
  cached->SetSize(inside.Width(), inside.Height() - Grid(5));
  cached->SetBackgroundColour(theme::kWell);
  for (int i = 0; i < 12; ++i) {
    const Ref<CView> chip = Make<CView>(cached);
    // Four columns by three rows: chip 6 is in column 2 and row 1, both counted from 0. The
    // columns end at Grid(28), which leaves the ticker at Grid(30) clear of them.
    chip->SetPosition(Grid(1) + (i % 4) * Grid(7), Grid(1) + (i / 4) * Grid(4));
    chip->SetSize(Grid(6), Grid(3));
    chip->SetBackgroundColour(i % 5 == 0 ? theme::kAccent : theme::kRaised);
  }
  const Ref<Ticker> ticker = Make<Ticker>(cached);
  ticker->GetView()->SetTextColour(theme::kText);
  ticker->GetView()->SetPosition(Grid(30), Grid(1));
  ticker->GetView()->SetSize(Grid(8), Grid(3));
  cached->SetCacheSubtree(true);
  // Made under view and not under cached. Inside the cached subtree its own new text would drop
  // the cache again, and the count would feed itself; here it rises with the ticker, about once a
  // second.
  const Ref<CacheWatch> watch = Make<CacheWatch>(view, cached);
  watch->font_size = 16;
  watch->GetView()->SetTextColour(theme::kSecondaryText);
  watch->GetView()->SetPosition(inside.left, inside.bottom - Grid(4));
  watch->GetView()->SetSize(inside.Width(), Grid(4));
}

void AddTexts(CControl* page, const Rect& area) {
  const auto [card, inside] = AddCard(page, area, u"Caret and glow");
  CView* view = card->GetContentView();
  const struct {
    std::u16string_view caption;
    std::u16string_view text;
  } fields[] = {{u"Empty", u""}, {u"Full", u"Overclocking profile 1"}};
  int top = inside.top;
  for (const auto& [caption, text] : fields) {
    AddPlainText(view, Rect::FromSize(inside.left, top, Grid(8), Grid(4)), caption, 16)
        ->GetView()
        ->SetTextColour(theme::kSecondaryText);
    const Ref<CView> well = Make<CView>(view);
    well->SetPosition(inside.left + Grid(9), top);
    well->SetSize(inside.Width() - Grid(9), Grid(4));
    well->SetBackgroundColour(theme::kWell);
    CText* field = AddPlainText(well, Rect::FromSize(0, 0, well->GetWidth(), Grid(4)), text, 18);
    field->inset_x = Grid(1);
    field->caret_shown = true;
    // Behind the last character: 0 for the empty field and 22 for the other, so the caret is seen
    // with and without text before it.
    field->caret_index = static_cast<uint16_t>(text.size());
    top += Grid(6);
  }
  CText* glowing =
      AddPlainText(view, Rect::FromSize(inside.left, top + Grid(1), inside.Width(), Grid(7)),
                   u"Turbo engaged", 32);
  glowing->GetView()->SetTextColour(theme::kAccent);
  glowing->GetView()->SetGlowStyle(BlurStyle::Solid);
  glowing->glow = true;
  glowing->glow_radius = 6;
}

void AddMotion(CControl* page, const Rect& area) {
  const auto [card, inside] = AddCard(page, area, u"Spinning picture and a swing");
  CView* view = card->GetContentView();
  auto* fan = Add<CAnimatedImage>(card, {{Property::X, inside.left},
                                         {Property::Y, inside.top},
                                         {Property::Width, Grid(8)},
                                         {Property::Height, Grid(8)}});
  fan->SetSpinningImage(picture::FanSlow0);
  fan->SetRunning(true);
  const Ref<CView> track = Make<CView>(view);
  track->SetPosition(inside.left + Grid(10), inside.top + Grid(2));
  track->SetSize(inside.Width() - Grid(10), Grid(3));
  track->SetBackgroundColour(theme::kWell);
  // The track keeps the shuttle alive, so the reference returned here can be dropped. The block is
  // as high as the track, Grid(3).
  Make<Shuttle>(track, track->GetWidth());
}

}  // namespace

CControl* ShowLooks(CView* desktop, std::span<const Specimen>& specimens) {
  constexpr std::pair<VisualState, std::u16string_view> kLooks[] = {
      {VisualState::Normal, u"Normal"},     {VisualState::Hover, u"Hover"},
      {VisualState::Focused, u"Focused"},   {VisualState::HoverFocused, u"Hover and focus"},
      {VisualState::Disabled, u"Disabled"},
  };
  constexpr int kNameWidth = Grid(15);
  constexpr int kCardHeight = kDesignHeight - kTop - kMargin;

  CControl* page = AddPage(desktop, u"Widgets");
  auto* card = Place<CPageContainer>(page, Rect::FromSize(kMargin, kTop, kInnerWidth, kCardHeight),
                                     {Include(look::kCard)});
  const auto cell_at = [](int column, int y, int height) {
    const int x = kPadding + kNameWidth + column * (Specimen::kWidth + kPadding);
    return Rect::FromSize(x, y, Specimen::kWidth, height);
  };
  for (int column = 0; const auto& [look, name] : kLooks) {
    AddText(card, cell_at(column++, Grid(1), Grid(4)), {Include(look::kHint)}, name);
  }

  // Stops at the first specimen that does not fit above the card's bottom and leaves it in the
  // span for the next call. A specimen must be lower than kCardHeight - Grid(6), or the span does
  // not get shorter. With an empty span the page has headings alone.
  for (int y = Grid(6); !specimens.empty() && y + specimens[0].height < kCardHeight;) {
    const Specimen& specimen = specimens.front();
    AddText(card, Rect::FromSize(kPadding, y, kNameWidth, specimen.height), {Include(look::kHint)},
            specimen.name);
    for (int column = 0; const auto& [look, name] : kLooks) {
      // Builds the specimen anew for each look, so that a state forced on one copy does not show
      // in the others. build must return a control, as the pointer is dereferenced here.
      auto* cell = Place<CPageContainer>(card, cell_at(column++, y, specimen.height), {});
      ForceLook(*specimen.build(cell->GetView()), look);
    }
    y += specimen.height + kPadding;
    specimens = specimens.subspan(1);
  }
  return page;
}

CControl* ShowControls(CView* desktop) {
  // The left column holds the chart with dial, graph and picker beneath, the right one the fields.
  // The graph's card ends at kGraphBottom + Grid(7) and the picker's starts kPadding below, at
  // kGraphBottom + Grid(9).
  constexpr int kColumn = Grid(71) + 3;
  constexpr int kChartBottom = kTop + Grid(40) + 2;
  constexpr int kGraphBottom = kChartBottom + Grid(13);
  constexpr int kBottom = kDesignHeight - Grid(1);

  CControl* page = AddPage(desktop, u"Controls");
  Add<CClockDisplay>(page,
                     {Include(look::kClock), {Property::X, Grid(103)}, {Property::Y, kPadding}});
  AddFields(page, {kColumn + kPadding, kTop, kDesignWidth - kMargin, kBottom});
  AddFanChart(page, {kMargin, kTop, kColumn, kChartBottom});
  AddDial(page, {kMargin, kChartBottom + kPadding, Grid(31), kBottom});
  AddGraph(page, {Grid(33), kChartBottom + kPadding, kColumn, kGraphBottom + Grid(7)});
  AddPicker(page, {Grid(33), kGraphBottom + Grid(9), kColumn, kBottom});
  return page;
}

CControl* ShowEffects(CView* desktop) {
  constexpr int kSplit = Grid(55);
  constexpr int kRight = kDesignWidth - kMargin;
  constexpr int kMiddle = kTop + Grid(44);
  constexpr int kBottom = kDesignHeight - kMargin;

  CControl* page = AddPage(desktop, u"Effects");
  // Has to be read before the first card is added, while the title is still the last child.
  CView* title = page->GetContentView()->GetLastChild();
  AddFrostedDialog(page, {kMargin, kTop, kSplit, kMiddle});
  // Puts the title above the frosted card, so it is painted later and stays out of the blur.
  title->Raise();
  AddColorMatrix(page, {kSplit + kPadding, kTop, kRight, kMiddle});
  AddCachedSubtree(page, {kMargin, kMiddle + kPadding, Grid(43), kBottom});
  AddTexts(page, {Grid(45), kMiddle + kPadding, Grid(91), kBottom});
  AddMotion(page, {Grid(93), kMiddle + kPadding, kRight, kBottom});
  return page;
}

CControl* ShowContainers(CView* desktop) {
  constexpr int kCardsTop = kTop + Grid(6);
  constexpr int kSplit = kDesignHeight - Grid(23);
  constexpr int kBottom = kDesignHeight - kMargin;
  constexpr int kRight = kDesignWidth - kMargin;

  CControl* page = AddPage(desktop, u"Containers");
  auto* tabs = Place<CHorizontalListContainer>(
      page, Rect::FromSize(kMargin, kTop, kInnerWidth, theme::kControlHeight),
      {{Property::ListGap, Grid(1)}});
  for (const auto tab : {u"Main", u"Tuning", u"Advanced", u"Monitor", u"Boot", u"Tool", u"Exit"}) {
    AddChip(tabs, Grid(14), tab);
  }
  AddSettings(page, {kMargin, kCardsTop, Grid(55), kSplit - kPadding});
  AddTree(page, {Grid(57), kCardsTop, Grid(93), kSplit - kPadding});
  AddDragList(page, {Grid(95), kCardsTop, kRight, kSplit - kPadding});
  AddStack(page, {kMargin, kSplit, Grid(55), kBottom});
  AddDialog(page, {Grid(57), kSplit, kRight, kBottom});
  AddDrawer(page);
  return page;
}

}  // namespace test
