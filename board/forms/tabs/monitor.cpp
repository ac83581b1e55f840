#include "board/forms/live_rows.h"
#include "board/forms/tabs/tabs.h"
#include "platform/fan_curve_table.h"
#include "strings/board.h"

namespace board {
namespace {

using platform::FanControl;
using platform::FanPreset;
using platform::FanProfile;
using platform::FanSettings;

static_assert(std::size(kReadings) == std::size(BoardSettings{}.reading_ignored));

struct Fan {
  SubForm form;
  uint16_t title;
  uint16_t profile_prompt;
  bool may_stop;
};

constexpr Fan kFans[platform::kFanCount] = {
    {SubForm::CpuFan, str::CpuFan, str::CpuFanProfile, false},
    {SubForm::ChassisFan1, str::ChassisFan1, str::ChassisFan1Profile, true},
    {SubForm::ChassisFan2, str::ChassisFan2, str::ChassisFan2Profile, true},
};

constexpr uint8_t kHighestTemperature = 75;
constexpr uint8_t kFullPercent = 100;

/// The setup browser polls the interactive one-ofs of this tab, and the driver renews the reading.
void AddReadings(BoardForms& forms, uint16_t title, Quantity quantity) {
  forms.Subtitle(title);
  for (size_t index = 0; index < std::size(kReadings); ++index) {
    const Reading& reading = kReadings[index];
    if (reading.quantity != quantity) continue;
    forms
        .Choose(store::kBoard[&BoardSettings::reading_ignored][index], reading.prompt,
                str::ReadingHelp, {{reading.text, 0}, {str::Ignore, 1}})
        .Interactive();
  }
}

BoardForms::Question& AddTemperature(BoardForms& forms, Field<uint8_t> degrees, uint16_t prompt,
                                     uint8_t standard) {
  return forms.Amount(degrees, prompt, str::CurvePointHelp, 0, kHighestTemperature, standard);
}

void AddDuty(BoardForms& forms, Field<uint8_t> percent, uint16_t prompt, uint8_t standard) {
  forms.Amount(percent, prompt, str::CurvePointHelp, 0, kFullPercent, standard);
}

/// Each way of driving a fan has lower and middle points of its own. They share the upper one.
void AddLowerPoints(BoardForms& forms, Field<FanSettings> fan, FanPreset preset) {
  const auto lower = fan[&FanSettings::lower_temperature][preset];
  const auto middle = fan[&FanSettings::middle_temperature][preset];
  const auto upper = fan[&FanSettings::upper_temperature];

  AddTemperature(forms, lower, str::LowerTemperature, kDefaultFan.lower_temperature[preset]);
  AddDuty(forms, fan[&FanSettings::lower_duty][preset], str::LowerDuty,
          kDefaultFan.lower_duty[preset]);
  AddTemperature(forms, middle, str::MiddleTemperature, kDefaultFan.middle_temperature[preset])
      .NoSubmitIf(lower > middle || middle > upper, str::CurveNotRising);
  AddDuty(forms, fan[&FanSettings::middle_duty][preset], str::MiddleDuty,
          kDefaultFan.middle_duty[preset]);
}

void AddManualCurve(BoardForms& forms, Field<FanSettings> fan, bool may_stop) {
  const Expression driven_by_voltage = fan[&FanSettings::control] == FanControl::Dc;
  forms.Subtitle(str::ManualCurve);
  forms.SuppressIf(driven_by_voltage, [&] { AddLowerPoints(forms, fan, platform::kPwmPreset); });
  forms.SuppressIf(!driven_by_voltage, [&] { AddLowerPoints(forms, fan, platform::kDcPreset); });
  AddTemperature(forms, fan[&FanSettings::upper_temperature], str::UpperTemperature,
                 kDefaultFan.upper_temperature);
  AddDuty(forms, fan[&FanSettings::upper_duty], str::UpperDuty, kDefaultFan.upper_duty);
  if (!may_stop) return;
  forms.SuppressIf(!driven_by_voltage, [&] {
    forms.Switch(fan[&FanSettings::fan_off_allowed], str::AllowFanStop, str::AllowFanStopHelp,
                 kDefaultFan.fan_off_allowed);
  });
}

void AddFanRows(BoardForms& forms, Field<FanSettings> fan, const Fan& texts) {
  const auto control = fan[&FanSettings::control];
  const auto profile = fan[&FanSettings::profile];
  forms.Select(control, texts.title, str::FanControlHelp,
               {{str::Auto, FanControl::Automatic},
                {str::Pwm, FanControl::Pwm},
                {str::Dc, FanControl::Dc},
                {str::Disabled, FanControl::Off}});
  forms
      .Choose(fan[&FanSettings::speed_limit], str::FanLowLimit, str::FanLowLimitHelp,
              {{str::Ignore, 0},
               {str::Rpm200, 1},
               {str::Rpm300, 2},
               {str::Rpm400, 3},
               {str::Rpm500, 4},
               {str::Rpm600, 5}})
      .Default(kDefaultFan.speed_limit);
  forms.SuppressIf(control == FanControl::Off, [&] {
    forms.Select(profile, texts.profile_prompt, str::FanHelp,
                 {{str::Standard, FanProfile::Standard},
                  {str::Silent, FanProfile::Silent},
                  {str::Turbo, FanProfile::Turbo},
                  {str::Manual, FanProfile::Manual}});
    forms.SuppressIf(profile != FanProfile::Manual,
                     [&] { AddManualCurve(forms, fan, texts.may_stop); });
  });
}

}  // namespace

void AddMonitorRows(BoardForms& forms) {
  AddReadings(forms, str::Temperatures, Quantity::Temperature);
  AddReadings(forms, str::Fans, Quantity::FanSpeed);
  for (const Fan& fan : kFans) forms.SubPage(fan.form, fan.title, str::FanHelp);
  AddReadings(forms, str::Voltages, Quantity::Voltage);
}

void AddMonitorSubForms(BoardForms& forms) {
  for (size_t index = 0; index < std::size(kFans); ++index) {
    const auto settings = store::kFanSettings[&platform::Brisa::fans][index];
    forms.Form(kFans[index].form, kFans[index].title,
               [&] { AddFanRows(forms, settings, kFans[index]); });
  }
}

}  // namespace board
