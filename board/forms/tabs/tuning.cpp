#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {
namespace {

using platform::OcmrSettings;

constexpr auto kTuning = store::kTuning;

/// The setup browser knows these prompts, and shows the regulator's output beside each.
struct Rail {
  uint16_t prompt;
  uint16_t lowest_millivolts;
  uint16_t highest_millivolts;
};

constexpr Rail kRails[] = {
    {str::SocVoltage, 900, 1250},      {str::DramVoltage, 1100, 1600},
    {str::ChipsetVoltage, 1050, 1200}, {str::ChipsetIoVoltage, 2500, 2700},
    {str::PllVoltage, 1800, 2000},     {str::VttVoltage, 600, 800},
    {str::VppVoltage, 2500, 2800},     {str::VddpVoltage, 800, 1100},
};
static_assert(std::size(kRails) == std::size(TuningSettings{}.rail_millivolts));

constexpr uint16_t kMillivoltStep = 50;

constexpr uint16_t VoltageText(uint16_t millivolts) {
  return static_cast<uint16_t>(str::Millivolts600 + (millivolts - 600) / kMillivoltStep);
}
static_assert(VoltageText(2800) == str::Millivolts2800);

void AddClocks(BoardForms& forms) {
  forms.Subtitle(str::Clocks);
  forms.Select(kTuning[&TuningSettings::memory_clock], str::MemoryFrequency,
               str::MemoryFrequencyHelp,
               {{str::Auto, 0},
                {str::Ddr2133, 2133},
                {str::Ddr2400, 2400},
                {str::Ddr2666, 2666},
                {str::Ddr2933, 2933},
                {str::Ddr3200, 3200},
                {str::Ddr3466, 3466},
                {str::Ddr3600, 3600},
                {str::Ddr3733, 3733},
                {str::Ddr4000, 4000}});
  forms.SubPage(platform::form::kMemoryTimings, str::DramTimings, str::DramTimingsHelp);

  const auto manual = kTuning[&TuningSettings::manual_ratio];
  forms.Select(manual, str::RatioMode, str::RatioModeHelp, {{str::Auto, 0}, {str::Manual, 1}});
  forms.SuppressIf(manual == 0, [&] {
    forms.Amount(kTuning[&TuningSettings::ratio], str::CoreRatio, str::CoreRatioHelp, 22, 63, 36);
  });
  forms.GrayOutIf(manual == 1, [&] {
    AddFeature(forms, kTuning[&TuningSettings::boost], str::CoreBoost, str::CoreBoostHelp);
    forms.SuppressIf(kTuning[&TuningSettings::boost] == Feature::Disabled, [&] {
      forms
          .Amount(kTuning[&TuningSettings::boost_curve], str::BoostCurve, str::BoostCurveHelp, -30,
                  30, 0)
          .Signed();
    });
  });
}

void AddCoreVoltage(BoardForms& forms) {
  constexpr uint16_t kStep = 5;
  const auto mode = kTuning[&TuningSettings::core_mode];
  forms.Select(mode, str::CoreVoltage, str::CoreVoltageHelp,
               {{str::Auto, VoltageMode::Auto},
                {str::Manual, VoltageMode::Manual},
                {str::Offset, VoltageMode::Offset}});
  forms.SuppressIf(mode != VoltageMode::Manual, [&] {
    forms
        .Amount(kTuning[&TuningSettings::core_millivolts], str::FixedVoltage, str::FixedVoltageHelp,
                750, 1550, 1200)
        .Range(750, 1550, kStep);
  });
  forms.SuppressIf(mode != VoltageMode::Offset, [&] {
    forms.Select(kTuning[&TuningSettings::core_offset_negative], str::OffsetSign,
                 str::OffsetVoltageHelp, {{str::Plus, 0}, {str::Minus, 1}});
    forms
        .Amount(kTuning[&TuningSettings::core_offset_millivolts], str::OffsetVoltage,
                str::OffsetVoltageHelp, 0, 300, 0)
        .Range(0, 300, kStep);
  });
  forms.Select(kTuning[&TuningSettings::load_line_level], str::LoadLine, str::LoadLineHelp,
               {{str::Auto, 0},
                {str::Number1, 1},
                {str::Number2, 2},
                {str::Number3, 3},
                {str::Number4, 4},
                {str::Number5, 5}});
}

void AddRails(BoardForms& forms) {
  size_t index = 0;
  for (const auto& [prompt, lowest, highest] : kRails) {
    auto& row = forms.Select(kTuning[&TuningSettings::rail_millivolts][index++], prompt,
                             str::VoltageHelp, {{str::Auto, 0}});
    for (uint16_t millivolts = lowest; millivolts <= highest; millivolts += kMillivoltStep) {
      row.Option(VoltageText(millivolts), millivolts);
    }
  }
}

}  // namespace

void AddFeature(BoardForms& forms, Field<Feature> feature, uint16_t prompt, uint16_t help) {
  forms.Select(feature, prompt, help,
               {{str::Auto, Feature::Auto},
                {str::Enabled, Feature::Enabled},
                {str::Disabled, Feature::Disabled}});
}

void AddTuningRows(BoardForms& forms) {
  forms.ForAdministrator([&] {
    forms.Subtitle(str::Performance);
    forms.Switch(store::kOverclocking[&OcmrSettings::performance_boost], str::OcTuner,
                 str::OcTunerHelp, false);
    forms.Switch(store::kOverclocking[&OcmrSettings::power_saving], str::PowerSaving,
                 str::PowerSavingHelp, false);
  });
  forms.ForAdministrator([&] { AddClocks(forms); });
  forms.ForAdministrator([&] {
    forms.Subtitle(str::Voltages);
    AddCoreVoltage(forms);
    AddRails(forms);
  });
}

void AddTuningSubForms(BoardForms& forms) {
  forms.Form(platform::form::kMemoryTimings, str::DramTimings, [&] { AddMemoryTimingRows(forms); });
}

}  // namespace board
