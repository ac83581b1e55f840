/*
 * Builds one sample of each widget kind and lists the builders in a constant table, each with a
 * display name and the height of the cell it needs. A builder adds a single control below the cell
 * it is given, dresses it in a look from the theme or in properties of its own, gives some of them
 * a value to show, and returns the control. Callers walk the table through Specimens() and call
 * `build` themselves. The builders share nothing but constant property lists.
 */
#include "gui/widgets/containers/tree_node.h"
#include "gui/widgets/controls/buttons/action_item.h"
#include "gui/widgets/controls/buttons/button.h"
#include "gui/widgets/controls/buttons/check_box.h"
#include "gui/widgets/controls/buttons/clock_display.h"
#include "gui/widgets/controls/entry/date_time_controls.h"
#include "gui/widgets/controls/gauges/slider.h"
#include "gui/widgets/controls/lists/drop_down.h"
#include "gui/widgets/controls/lists/multi_line_label.h"
#include "gui/widgets/controls/pictures/animated_image.h"
#include "gui/widgets/controls/pictures/captioned_image.h"
#include "gui/widgets/controls/pictures/icon_option.h"
#include "gui/widgets/controls/pictures/separator.h"
#include "tests/gui/widgets/controls/control_builder.h"
#include "tests/gui/widgets/gallery.h"

namespace test {
namespace {

using namespace gui;

// Makes a control as wide as its cell and able to take the focus. Builders that set another size,
// or leave it to the look, do without it.
constexpr PropertyNode kCell[] = {
    {Property::Width, Specimen::kWidth},
    {Property::Height, theme::kControlHeight},
    {Property::Focusable, true},
};

CControl* Label(CView* cell) {
  return Add<CTextLabel>(cell,
                         {Include(look::kLabel),
                          Include(look::kRow),
                          Include(kCell),
                          {Property::MarginX, theme::Grid(1)},
                          {Property::TextVAlign, Align::Center}},
                         u"Boot Option");
}

// Expandable is set by hand, since the node gets no children here.
CControl* TreeNode(CView* cell) {
  return Add<CTreeNodeContainer>(
      cell, {Include(look::kTreeNode), {Property::Expandable, true}, {Property::Focusable, true}},
      u"Advanced");
}

// A single node, so it goes into a property list without the Include that arrays such as kCell
// need.
constexpr PropertyNode kFocusable = {Property::Focusable, true};
// The fields run year, month, day, hour, minute, second, and the rest stay zero. Being constant,
// it gives the date and time controls the same value in each run.
constexpr EFI_TIME kSomeTime = {2024, 3, 9, 7, 5, 30};

CControl* Button(CView* cell) {
  return Add<CButton>(cell, {Include(look::kButton), Include(kCell)}, u"Apply");
}

CControl* IconButton(CView* cell) {
  return Add<CButton>(cell,
                      {Include(look::kButton),
                       Include(kCell),
                       {Property::MarginX, theme::Grid(1)},
                       {Property::ButtonLayout, ButtonLayoutKind::IconLeft},
                       {Property::IconSize, 18},
                       {Property::Icon, picture::ClockSettings}},
                      u"Settings");
}

// The state is a template argument and not a parameter, so that each instance is a plain function
// with the signature Specimen::build takes. A lambda that captured the state would not convert to
// that pointer.
template <bool kOn>
CControl* Switch(CView* cell) {
  return WithValue(Add<CSwitch>(cell, {Include(look::kSwitch), kFocusable}),
                   WidgetStyleCode::Boolean, WidgetValue::FromNumber(kOn));
}

CControl* FanModeSwitch(CView* cell) {
  return Add<CSwitch>(cell, {Include(look::kFanModeSwitch), kFocusable});
}

// A template for the same reason as Switch, but the tick is set on the box directly and not
// through a value style.
template <bool kChecked>
CControl* CheckBox(CView* cell) {
  auto* box = Add<CCheckBox>(cell, {Include(look::kCheckBox), kFocusable});
  box->SetChecked(kChecked);
  return box;
}

CControl* DropDown(CView* cell) {
  return WithOptions(Add<CDropDown>(cell, {Include(look::kDropDown), Include(kCell)}),
                     NumberedOptions(25), 12);
}

// The start value lies between the limits 100 and 5000, and a whole number of 300s above the lower
// one: 100 + 3 * 300 = 1000.
CControl* NumberField(CView* cell) {
  return WithRange(
      Add<CEditBox>(cell, {Include(look::kEditBox), Include(kCell), {Property::AutoCommit, true}}),
      WidgetStyleCode::Uint16, {100, 5000, 300, NumberDisplay::UnsignedDecimal}, 1000);
}

// The six characters of the value fit the length limits of 3 and 20.
CControl* PasswordField(CView* cell) {
  return WithLengths(Add<CEditBox>(cell, {Include(look::kEditBox), Include(kCell)}),
                     WidgetStyleCode::Password, {3, 20}, u"secret");
}

CControl* ActionItem(CView* cell) {
  return Add<CActionItem>(cell, {Include(look::kActionItem), Include(kCell)}, u"Fast Boot");
}

CControl* ListBox(CView* cell) {
  return WithOptions(Add<CListBox>(cell, {Include(look::kListBox), Include(kCell)}),
                     {u"Auto", u"Enabled", u"Disabled"}, 1);
}

CControl* MultiLineLabel(CView* cell) {
  return Add<CMultiLineLabel>(cell, {Include(look::kMultiLineLabel)},
                              u"Load the optimized defaults");
}

CControl* Date(CView* cell) {
  return WithValue(Add<CDateControl>(cell, {Include(look::kPicker), kFocusable}),
                   WidgetStyleCode::Date, WidgetValue::FromTime(kSomeTime));
}

CControl* Time(CView* cell) {
  return WithValue(Add<CTimeControl>(cell, {Include(look::kPicker), kFocusable}),
                   WidgetStyleCode::Time, WidgetValue::FromTime(kSomeTime));
}

CControl* Clock(CView* cell) {
  // The cell has no room for the button.
  return Add<CClockDisplay>(cell, {Include(look::kClock), {Property::Width, Specimen::kWidth}});
}

CControl* Slider(CView* cell) {
  return WithValue(Add<CSlider>(cell, {Include(kCell), Include(look::kSlider), {Property::Y, 8}}),
                   WidgetStyleCode::Uint32, WidgetValue::FromNumber(60));
}

CControl* Separator(CView* cell) {
  return Add<CSeparator>(cell, {Include(kCell), Include(look::kSeparator), {Property::Y, 12}});
}

// The look is the only source of properties here, so it has to bring the size and the picture.
CControl* CurvePoint(CView* cell) { return Add<CImageControl>(cell, {Include(look::kCurvePoint)}); }

CControl* CaptionedImage(CView* cell) {
  return Add<CCaptionedImage>(cell,
                              {{Property::Width, 86},
                               {Property::Height, 28},
                               {Property::FontSize, theme::kCaptionSize},
                               {Property::Image, picture::PickerButton}},
                              u"SATA 1");
}

// Shared by Fan and IconOption, so that both fan pictures get the same size.
constexpr PropertyNode kFanSize[] = {{Property::Width, 32}, {Property::Height, 32}};

// Set running at once, so this specimen shows the moving state, while IconOption shows the picture
// of a stopped fan.
CControl* Fan(CView* cell) {
  auto* fan = Add<CAnimatedImage>(cell, {Include(kFanSize)});
  fan->SetStyle(AnimationStyle::SlowFan);
  fan->SetRunning(true);
  return fan;
}

CControl* IconOption(CView* cell) {
  auto* option =
      Add<CIconOption>(cell, {Include(kFanSize), {Property::Image, picture::FanStopped}});
  // The lambda holds a bare pointer because the option itself keeps the callback. A counted
  // reference would tie the option to itself and keep it from being freed.
  option->SetActionCallback([option](ActionData*, ControlEvent&) { option->StartHighlight(); });
  return option;
}

// Each height has to leave room for what the builder makes, its Y offset included: the slider
// starts 8 pixels down its cell and the separator 12. A new kind needs a builder above and a row
// here; the span takes its length from the array.
constexpr Specimen kSpecimens[] = {
    {u"Label", theme::kControlHeight, Label},
    {u"Tree node", CTreeNodeContainer::kRowHeight, TreeNode},
    {u"Button", theme::kControlHeight, Button},
    {u"Icon button", theme::kControlHeight, IconButton},
    {u"Switch, on", theme::kControlHeight, Switch<true>},
    {u"Switch, off", theme::kControlHeight, Switch<false>},
    {u"Mode switch", theme::kControlHeight, FanModeSwitch},
    {u"Tick box", theme::Grid(3), CheckBox<false>},
    {u"Tick box, ticked", theme::Grid(3), CheckBox<true>},
    {u"Drop-down", theme::kControlHeight, DropDown},
    {u"Number", theme::kControlHeight, NumberField},
    {u"Password", theme::kControlHeight, PasswordField},
    {u"Action item", theme::kControlHeight, ActionItem},
    {u"List box", theme::Grid(10), ListBox},
    {u"Multi-line label", theme::Grid(6), MultiLineLabel},
    {u"Date", theme::Grid(3), Date},
    {u"Time", theme::Grid(3), Time},
    {u"Clock", theme::Grid(6), Clock},
    {u"Slider", theme::Grid(3), Slider},
    {u"Separator", theme::Grid(3), Separator},
    {u"Image", theme::Grid(3), CurvePoint},
    {u"Captioned image", theme::kControlHeight, CaptionedImage},
    {u"Animated image", theme::kControlHeight, Fan},
    {u"Icon option", theme::kControlHeight, IconOption},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run. A caller that takes
// specimens off the front shortens its own copy of the span, not the table.
std::span<const Specimen> Specimens() { return kSpecimens; }

}  // namespace test
