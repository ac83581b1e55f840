#include "gui/pages/dialogs/date_time_page.h"

#include <algorithm>

#include "engine/hii_strings.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/widgets/controls/calendar.h"
#include "strings/driver.h"
#include "uefi/system_table.h"

namespace gui {
namespace {

using theme::Grid;

/// A year that the field takes is then brought into the years of the clock.
constexpr uint16_t kFirstClockYear = 1998;
constexpr uint16_t kLastClockYear = 2097;

struct DateTimeRecord {
  uint16_t year, month, day, hour, minute, second;
  /// The fields follow the clock until the user starts to edit one.
  bool live;
};

DateTimeRecord record;

struct Field {
  uint16_t DateTimeRecord::*part;
  uint16_t caption;
  uint16_t minimum;
  uint16_t maximum;
  /// What stands between this field and the next; 0 at the end of a row.
  uint16_t separator = 0;
};

constexpr Field kFields[] = {
    {&DateTimeRecord::month, str::MonthField, 1, 12, str::DateSeparator},
    {&DateTimeRecord::day, str::DayField, 1, 31, str::DateSeparator},
    {&DateTimeRecord::year, str::YearField, 1970, 2999},
    {&DateTimeRecord::hour, str::HourField, 0, 23, str::TimeSeparator},
    {&DateTimeRecord::minute, str::MinuteField, 0, 59, str::TimeSeparator},
    {&DateTimeRecord::second, str::SecondField, 0, 59},
};

constexpr int kFieldsPerRow = 3;
constexpr int kSeparatorWidth = Grid(4);
constexpr int kFieldWidth = Grid(16);
constexpr int kWidth = kFieldsPerRow * (kFieldWidth + kSeparatorWidth) - kSeparatorWidth;
constexpr int kFieldHeight = Grid(5);
constexpr int kCaptionHeight = Grid(3);
constexpr int kRowPitch = kCaptionHeight + kFieldHeight + Grid(2);
constexpr int kRowsTop = Grid(4);

constexpr PropertyNode kLarge[] = {
    {Property::FontSize, theme::kHeadingSize},
    {Property::TextAlign, Align::Center},
    {Property::TextVAlign, Align::Center},
};
constexpr PropertyNode kSpinner[] = {
    Include(look::kField), Include(kLarge), {Property::AutoCommit, true}};
constexpr PropertyNode kSeparator[] = {Include(look::kHint), Include(kLarge)};

EFI_TIME Now() {
  EFI_TIME now{};
  gRT->GetTime(&now, nullptr);
  return now;
}

void FollowClock() {
  const EFI_TIME now = Now();
  record = {now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second, /*live=*/true};
}

uint16_t LastDay() { return static_cast<uint16_t>(DaysInMonth(record.year, record.month)); }

void SetPart(const Field& field, uint16_t value) {
  record.*field.part = value;
  record.year = std::clamp(record.year, kFirstClockYear, kLastClockYear);
  record.day = std::min(record.day, LastDay());
}

void AddSpinner(Dialog& dialog, const Field& field, Rect place) {
  PageNode& spinner = dialog.Add(WidgetTypeCode::EditBox, kSpinner, place);
  spinner.ShowSpinner([&field] { return record.*field.part; }, field.minimum, field.maximum);
  if (field.part == &DateTimeRecord::day) {
    spinner.SetFormat(WidgetFormatCode::Spinner, [] {
      return NumericRangeRecord{1, LastDay(), 1};
    });
  }
  spinner.data.on_event = [](const ControlEvent& event) {
    if (event.code == ControlEventCode::EditingStarted) record.live = false;
  };
  spinner.data.on_activate = [&field, &page = dialog.root()](const WidgetValue& value) {
    SetPart(field, static_cast<uint16_t>(value.Number()));
    RefreshAndFlush(page);
  };
}

void AddField(Dialog& dialog, const Field& field, int left, int top) {
  dialog
      .Add(WidgetTypeCode::TextLabel, look::kHint,
           Rect::FromSize(left, top, kFieldWidth, kCaptionHeight))
      .SetCaption(field.caption);
  top += kCaptionHeight;
  AddSpinner(dialog, field, Rect::FromSize(left, top, kFieldWidth, kFieldHeight));
  if (field.separator == 0) return;
  dialog
      .Add(WidgetTypeCode::TextLabel, kSeparator,
           Rect::FromSize(left + kFieldWidth, top, kSeparatorWidth, kFieldHeight))
      .SetCaption(field.separator);
}

void DateTimeTick(PageNode& page) {
  if (!record.live) return;
  FollowClock();
  RefreshAndFlush(page);
}

void SaveDateTime() {
  EFI_TIME time = Now();
  time.Year = record.year;
  time.Month = static_cast<uint8_t>(record.month);
  time.Day = static_cast<uint8_t>(record.day);
  time.Hour = static_cast<uint8_t>(record.hour);
  time.Minute = static_cast<uint8_t>(record.minute);
  time.Second = static_cast<uint8_t>(record.second);
  if (EFI_ERROR(gRT->SetTime(&time))) ShowGraphicalMessageBoxIds(str::ErrorTitle, str::ClockNotSet);
}

Dialog BuildDateTimePage() {
  Dialog dialog(engine::OwnText(str::DateTimeTitle), kWidth, kRowsTop + 2 * kRowPitch - Grid(1));
  dialog.Add(WidgetTypeCode::TextLabel, look::kHint, {0, 0, kWidth, kRowsTop})
      .SetCaption(str::DateTimeHint);
  for (int index = 0; const Field& field : kFields) {
    AddField(dialog, field, index % kFieldsPerRow * (kFieldWidth + kSeparatorWidth),
             kRowsTop + index / kFieldsPerRow * kRowPitch);
    ++index;
  }
  dialog.AddButtons({{str::SaveDateTime, SaveDateTime}, {str::CancelDateTime}});
  dialog.root().data.on_tick = [&page = dialog.root()] { DateTimeTick(page); };
  return dialog;
}

}  // namespace

void OpenDateTimePage() {
  FollowClock();
  BuildDateTimePage().Show();
}

}  // namespace gui
