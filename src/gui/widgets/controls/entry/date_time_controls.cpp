#include "gui/widgets/controls/entry/date_time_controls.h"

#include "gui/widgets/controls/calendar.h"
#include "uefi/format.h"

namespace gui {
namespace {

enum DateField : size_t { kDay, kMonth, kYear };
enum TimeField : size_t { kHour, kMinute, kSecond };

constexpr uint16_t kFirstYear = 1990;
constexpr uint16_t kLastYear = 2100;
constexpr unsigned kLastHour = 23;
constexpr unsigned kLastMinute = 59;
constexpr unsigned kLastSecond = 59;

/// Only the ends wrap: a number that a record holds outside them steps on by one, though never
/// below `first`.
void Cycle(uint8_t& number, unsigned first, unsigned last, StepDirection direction) {
  if (direction == StepDirection::Up) {
    number = number == last ? first : number + 1;
  } else {
    number = number <= first ? last : number - 1;
  }
}

/// A day wraps from the month's last day, and from any beyond it.
void CycleDay(uint8_t& day, unsigned last, StepDirection direction) {
  if (direction == StepDirection::Up && day > last) day = last;
  Cycle(day, 1, last, direction);
}

/// A year outside the range steps on without wrapping.
uint16_t StepYear(uint16_t year, StepDirection direction) {
  if (direction == StepDirection::Up) return year == kLastYear ? kFirstYear : year + 1;
  return year == kFirstYear ? kLastYear : year - 1;
}

}  // namespace

void CDateControl::StepField(EFI_TIME& time, size_t field, StepDirection direction) const {
  if (field == kDay) CycleDay(time.Day, DaysInMonth(time.Year, time.Month), direction);
  if (field == kMonth) Cycle(time.Month, 1, kMonthsPerYear, direction);
  if (field == kYear) time.Year = StepYear(time.Year, direction);
}

std::u16string CDateControl::FieldText(const EFI_TIME& time, size_t field) const {
  if (field == kYear) return uefi::Format(u"%04d", time.Year);
  return uefi::Format(u" %02d ", field == kDay ? time.Day : time.Month);
}

void CTimeControl::StepField(EFI_TIME& time, size_t field, StepDirection direction) const {
  if (field == kHour) Cycle(time.Hour, 0, kLastHour, direction);
  if (field == kMinute) Cycle(time.Minute, 0, kLastMinute, direction);
  if (field == kSecond) Cycle(time.Second, 0, kLastSecond, direction);
}

std::u16string CTimeControl::FieldText(const EFI_TIME& time, size_t field) const {
  if (field == kSecond) return uefi::Format(u"%02d", time.Second);
  return uefi::Format(u" %02d ", field == kHour ? time.Hour : time.Minute);
}

}  // namespace gui
