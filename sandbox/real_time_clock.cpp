// The calendar clock. It starts at noon on 15 January 2024 and runs on the virtual clock.

#include <ctime>

#include "sandbox/clock.h"
#include "sandbox/services.h"

namespace sandbox {
namespace {

// `tm_year` counts from here, so 2024 is 124.
constexpr int kYearBase = 1900;

struct RealTimeClock {
  // The calendar time, in Unix seconds, at which the virtual clock stood at zero. `SetTime` moves
  // this value and leaves the virtual clock alone.
  time_t at_power_on = 1705320000;
  bool alarm_enabled = false;
  EFI_TIME alarm{2024, 1, 15, 0, 0, 0, 0, 0, EFI_UNSPECIFIED_TIMEZONE, 0, 0};
};

// The division drops any fraction of a second.
time_t SecondsSincePowerOn() { return static_cast<time_t>(Now().ticks / uefi::Seconds(1).ticks); }

/// Nothing for a date or time that does not exist.
std::optional<time_t> ToSeconds(const EFI_TIME& time) {
  tm fields{};
  fields.tm_year = time.Year - kYearBase;
  fields.tm_mon = time.Month - 1;
  fields.tm_mday = time.Day;
  fields.tm_hour = time.Hour;
  fields.tm_min = time.Minute;
  fields.tm_sec = time.Second;
  // `timegm` does not reject a wrong date but carries it over and writes the result back into
  // `fields`. 30 February 2024 becomes 1 March, so the month no longer matches. The seconds need
  // no comparison, because 60 or more changes the minute.
  const time_t seconds = timegm(&fields);
  const bool unchanged = fields.tm_mon == time.Month - 1 && fields.tm_mday == time.Day &&
                         fields.tm_hour == time.Hour && fields.tm_min == time.Minute;
  return unchanged && time.Year >= kYearBase ? std::optional(seconds) : std::nullopt;
}

EFI_STATUS GetTime(EFI_TIME* time, EFI_TIME_CAPABILITIES*) {
  if (time == nullptr) return EFI_INVALID_PARAMETER;
  const time_t seconds = The<RealTimeClock>().at_power_on + SecondsSincePowerOn();
  tm fields{};
  gmtime_r(&seconds, &fields);
  *time = {};
  time->Year = static_cast<uint16_t>(fields.tm_year + kYearBase);
  time->Month = static_cast<uint8_t>(fields.tm_mon + 1);
  time->Day = static_cast<uint8_t>(fields.tm_mday);
  time->Hour = static_cast<uint8_t>(fields.tm_hour);
  time->Minute = static_cast<uint8_t>(fields.tm_min);
  time->Second = static_cast<uint8_t>(fields.tm_sec);
  time->TimeZone = EFI_UNSPECIFIED_TIMEZONE;
  return EFI_SUCCESS;
}

EFI_STATUS SetTime(const EFI_TIME* time) {
  const std::optional<time_t> seconds = time != nullptr ? ToSeconds(*time) : std::nullopt;
  if (!seconds) return EFI_INVALID_PARAMETER;
  // Takes off the time already elapsed, which `GetTime` adds again. Setting T at 100 seconds after
  // power-on stores T - 100, and the clock reads T at once.
  The<RealTimeClock>().at_power_on = *seconds - SecondsSincePowerOn();
  return EFI_SUCCESS;
}

// The alarm is only remembered and never goes off here, so it is never pending.
EFI_STATUS GetWakeupTime(bool* enabled, bool* pending, EFI_TIME* time) {
  if (enabled == nullptr || pending == nullptr || time == nullptr) return EFI_INVALID_PARAMETER;
  *enabled = The<RealTimeClock>().alarm_enabled;
  *pending = false;
  *time = The<RealTimeClock>().alarm;
  return EFI_SUCCESS;
}

EFI_STATUS SetWakeupTime(bool enable, const EFI_TIME* time) {
  // The time matters only when the alarm is switched on. Switching it off accepts a null `time`
  // and keeps the previous alarm time.
  if (enable && (time == nullptr || !ToSeconds(*time))) return EFI_INVALID_PARAMETER;
  The<RealTimeClock>().alarm_enabled = enable;
  if (enable) The<RealTimeClock>().alarm = *time;
  return EFI_SUCCESS;
}

}  // namespace

void AddTimeServices(EFI_RUNTIME_SERVICES& services) {
  services.GetTime = GetTime;
  services.SetTime = SetTime;
  services.GetWakeupTime = GetWakeupTime;
  services.SetWakeupTime = SetWakeupTime;
}

}  // namespace sandbox
