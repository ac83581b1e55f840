#include "gui/widgets/controls/buttons/clock_display.h"

#include "gui/core/screen_scale.h"
#include "gui/widgets/controls/calendar.h"
#include "gui/widgets/value_text.h"
#include "tui/weekday.h"
#include "uefi/system_table.h"

namespace gui {
namespace {

constexpr int kSmallFontSize = 12;
constexpr int kSmallWidth = 70;
constexpr int kSmallHeight = 15;
constexpr int kDateDrop = 4;
constexpr int kTimeFontSize = 32;
constexpr int kTimeWidth = 82;
constexpr int kTimeHeight = 36;
constexpr int kTimeLift = 2;
constexpr int kButtonSize = 18;

constexpr std::u16string_view kWeekdays[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                             u"Thursday", u"Friday", u"Saturday"};

Ref<CText> MakeCaption(CView* parent, int font_size, int width, int height) {
  Ref<CText> caption = Make<CText>(parent);
  caption->font_size = ScaleY(font_size);
  caption->horizontal_alignment = Align::Center;
  caption->multi_line = caption->word_wrap = false;
  caption->GetView()->SetTextColour(kWhite);
  caption->GetView()->SetSize(ScaleX(width), ScaleY(height));
  return caption;
}

void Update(CText& caption, std::u16string_view text) {
  if (text != caption.GetText()) caption.SetText(text);
}

}  // namespace

CClockDisplay::CClockDisplay(CView* parent)
    : CPressableControl(parent),
      date_(MakeCaption(host_, kSmallFontSize, kSmallWidth, kSmallHeight)),
      time_(MakeCaption(host_, kTimeFontSize, kTimeWidth, kTimeHeight)),
      weekday_(MakeCaption(host_, kSmallFontSize, kSmallWidth, kSmallHeight)),
      button_(Make<CButton>(GetHostView())),
      timer_(CTimerService::Instance().AddCallbackTimer([this] { Tick(); }, 1)) {
  appearance.text_colours.normal = kWhite;
  SetFocusable(true);
  button_->GetView()->SetSize(ScaleX(kButtonSize), ScaleY(kButtonSize));
  button_->GetView()->SetPosition(ScaleX(kSmallWidth + kTimeWidth), 0);
  button_->SetActionData(this);
  button_->SetActionCallback([this](ActionData*, ControlEvent& event) {
    if (event.code == ControlEventCode::Activate) Activate();
  });
}

void CClockDisplay::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyNode& node : properties) ShowButtonIcon(node.id);
  if (appearance.font) date_->font_key = time_->font_key = weekday_->font_key = appearance.font;
  PlaceCaptions();
  Tick();
}

void CClockDisplay::ShowButtonIcon(Property changed) {
  CView& button = *button_->GetView();
  switch (changed) {
    case Property::Icon:
    case Property::IconPackage: return appearance.icons.normal.ShowOn(button);
    case Property::FocusedIcon:
    case Property::FocusedIconPackage: return appearance.icons.focused.ShowOn(button);
    case Property::DisabledIcon:
    case Property::DisabledIconPackage: return appearance.icons.disabled.ShowOn(button);
    default: return;
  }
}

void CClockDisplay::PlaceCaptions() {
  const int height = GetView()->GetHeight();
  const auto centre_on = [](CText& caption, int x, int y) {
    caption.GetView()->SetPosition(x, y - caption.GetView()->GetHeight() / 2);
  };
  centre_on(*date_, 0, height / 4 + ScaleY(kDateDrop));
  centre_on(*time_, ScaleX(kSmallWidth), height / 2 - ScaleY(kTimeLift));
  centre_on(*weekday_, 0, height / 4 + height / 2);
}

void CClockDisplay::Tick() {
  EFI_TIME now = {};
  if (gRT->GetTime(&now, nullptr) != EFI_SUCCESS || !IsValidDate(now)) {
    Update(*date_, u"--/--/----");
    Update(*time_, u"--:--");
    Update(*weekday_, u"");
    return;
  }
  Update(*date_, FormatValueText(WidgetValue::FromTime(now), WidgetStyleCode::Date).value_or(u""));
  Update(*time_, FormatTimeText(now, WidgetStyleCode::ShortTime));
  Update(*weekday_, kWeekdays[tui::ComputeDayOfWeek({now.Year, now.Month, now.Day})]);
}

void CClockDisplay::SetState(ControlState state) {
  CPressableControl::SetState(state);
  button_->SetState(state);
}

void CClockDisplay::UpdateVisualState() {
  CPressableControl::UpdateVisualState();
  const PerLook<Color>& colours = appearance.text_colours;
  const Color colour = hovered_ ? colours.hover : focused_ ? colours.focused : colours.normal;
  if (colour == 0) return;
  for (CView* caption : {date_->GetView(), time_->GetView(), weekday_->GetView()}) {
    if (colour != caption->GetTextColour()) caption->SetTextColour(colour);
  }
}

void CClockDisplay::OnEnter(const PointerEvent& event) {
  if (!IsOperable() || hovered_) return;
  CPressableControl::OnEnter(event);
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the parent view hears of the pointer too.
  CWidget::OnEnter(event);
}

void CClockDisplay::OnLeave(const PointerEvent& event) {
  if (!IsOperable() && !hovered_) return;
  CPressableControl::OnLeave(event);
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the parent view hears of the pointer too.
  CWidget::OnLeave(event);
}

}  // namespace gui
