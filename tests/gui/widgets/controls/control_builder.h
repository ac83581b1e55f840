/*
 * Test builders bring a control into a known state: list data goes in first, then WithValue sets
 * the style code and the value. The helpers for options, ranges and lengths hand the control back,
 * so a call can wrap the one that creates it. The fan chart gets a fixed curve record and its
 * point pictures instead.
 */
#pragma once

#include <string>
#include <vector>

#include "gui/widgets/controls/control_looks.h"
#include "gui/widgets/controls/entry/edit_box.h"
#include "gui/widgets/controls/gauges/fan_curve_chart.h"
#include "gui/widgets/controls/pictures/image_control.h"
#include "tests/gui/widgets/builder.h"
#include "uefi/format.h"

// Gives controls their lists, ranges and values in the order of the page layer.

namespace test {

// Returns the control with its own type T, so the result can go straight into a typed member.
template <typename T>
T* WithValue(T* control, gui::WidgetStyleCode style, gui::WidgetValue value, uint32_t size = 0) {
  control->SetStyleCode(style);
  control->SetValueText(std::move(value), size);
  return control;
}

// The value is the index of an option, not its text, and it is not checked against the number of
// texts.
template <typename T>
T* WithOptions(T* control, const std::vector<std::u16string>& texts, int chosen = 0) {
  gui::OptionList list;
  for (const std::u16string& text : texts) list.options.push_back({text});
  control->SetFormatCode(gui::WidgetFormatCode::Options);
  control->SetListData(std::move(list));
  return WithValue(control, gui::WidgetStyleCode::Option, gui::WidgetValue::FromNumber(chosen));
}

// No two texts are alike, so a row can be told by its caption: a count of 3 gives DDR4-2000,
// DDR4-2100 and DDR4-2200.
inline std::vector<std::u16string> NumberedOptions(int count) {
  std::vector<std::u16string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(uefi::Format(u"DDR4-%d", 2000 + 100 * i));
  return texts;
}

inline gui::CEditBox* WithRange(gui::CEditBox* box, gui::WidgetStyleCode style,
                                gui::NumericRangeRecord range, int64_t number) {
  box->SetListData(range);
  return WithValue(box, style, gui::WidgetValue::FromNumber(number));
}

inline gui::CEditBox* WithLengths(gui::CEditBox* box, gui::WidgetStyleCode style,
                                  gui::TextLengthRecord lengths, std::u16string_view text) {
  box->SetListData(lengths);
  return WithValue(box, style, gui::WidgetValue::FromText(text));
}

/// In chart coordinates: 0, 30, 50, 65 and 75 degrees.
inline constexpr gui::FanCurveRecord kFanCurves = {
    .profile = gui::FanProfile::Manual,
    .standard = {{0, 99, 248, 347, 371}, {197, 197, 120, 0, 0}},
    .manual = {{0, 149, 248, 322, 371}, {197, 172, 123, 49, 0}},
};

/// Gives a chart of `kFanCurves` its five points, in the Manual profile.
inline std::vector<gui::CView*> AddCurvePoints(gui::CFanCurveChart* chart) {
  std::vector<gui::CView*> points;
  while (points.size() < platform::kFanCurvePoints) {
    points.push_back(Add<gui::CImageControl>(chart, {Include(gui::look::kCurvePoint)})->GetView());
  }
  // Restoring comes after the loop because it places the points that the chart already has.
  chart->RestorePoints();
  chart->SetMode(gui::FanProfile::Manual);
  return points;
}

}  // namespace test
