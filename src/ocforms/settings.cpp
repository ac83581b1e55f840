#include "ocforms/settings.h"

#include <span>
#include <variant>

namespace ocforms {
namespace {

using S = PyxSetup;

enum When { Always, UnlessAuto, UnlessZero };

struct Row {
  std::variant<uint8_t S::*, uint16_t S::*> field;
  uint32_t item;
  uint32_t token;
  When when;
  /// When set, the row is given only while this byte is `kManual`.
  uint8_t S::*control = nullptr;
};

constexpr Row kOverclockRow[] = {
    {&S::overclock, 22, 0x593292BE, UnlessAuto},
};

/// These count only while "Overclock" is manual.
constexpr Row kTimingRows[] = {
    {&S::memory_clock, 12, 0xE0604CE9, UnlessAuto},
    {&S::tcl, 13, 0xB2D12C4E, UnlessAuto},
    {&S::trcdrd, 14, 0xB22E12F7, UnlessAuto},
    {&S::trcdwr, 15, 0xB3840F07, UnlessAuto},
    {&S::trp, 16, 0xA2D655C8, UnlessAuto},
    {&S::tras, 17, 0x03E98A84, UnlessAuto},
    {&S::trc_control, 34, 0xBBC7849A, UnlessZero},
    {&S::trc, 35, 0x5B082A2B, Always, &S::trc_control},
    {&S::trrds, 36, 0x50B2D463, UnlessAuto},
    {&S::trrdl, 37, 0xFC23535E, UnlessAuto},
    {&S::tfaw_control, 38, 0xB36B7473, UnlessZero},
    {&S::tfaw, 39, 0xDE1D6178, Always, &S::tfaw_control},
    {&S::twtrs, 40, 0xEB6A9FE9, UnlessAuto},
    {&S::twtrl, 41, 0x5782D479, UnlessAuto},
    {&S::twr_control, 42, 0x5C26F15B, UnlessZero},
    {&S::twr, 43, 0x4FC9F17E, Always, &S::twr_control},
    {&S::trcpage_control, 44, 0x2BC2CA69, UnlessZero},
    {&S::trcpage, 45, 0x1A82F1F6, Always, &S::trcpage_control},
    {&S::trdrdscl_control, 46, 0xC71A49AA, UnlessZero},
    {&S::trdrdscl, 47, 0x6A594A63, Always, &S::trdrdscl_control},
    {&S::twrwrscl_control, 48, 0x91371469, UnlessZero},
    {&S::twrwrscl, 49, 0xA148AB5F, Always, &S::twrwrscl_control},
    {&S::trfc_control, 50, 0x86ED48B5, UnlessZero},
    {&S::trfc, 51, 0x49714C55, Always, &S::trfc_control},
    {&S::trfc2_control, 52, 0x6D8E4884, UnlessZero},
    {&S::trfc2, 53, 0xEF6CF7B3, Always, &S::trfc2_control},
    {&S::trfc4_control, 54, 0xFBB240FD, UnlessZero},
    {&S::trfc4, 55, 0x4A05C5E2, Always, &S::trfc4_control},
    {&S::tcwl, 67, 0xBDBA463D, UnlessAuto},
    {&S::trtp, 66, 0x88B9F33B, UnlessAuto},
    {&S::tcke, 72, 0x5EF92FB0, UnlessAuto},
    {&S::trdwr, 64, 0x7636900E, UnlessAuto},
    {&S::twrrd, 65, 0x8FD5A3D2, UnlessAuto},
    {&S::twrwrsc, 61, 0x4DE9DD1F, UnlessAuto},
    {&S::twrwrsd, 62, 0xA95E4B3B, UnlessAuto},
    {&S::twrwrdd, 63, 0x9E720EC8, UnlessAuto},
    {&S::trdrdsc, 58, 0x2E199CAA, UnlessAuto},
    {&S::trdrdsd, 59, 0x6AD7647F, UnlessAuto},
    {&S::trdrddd, 60, 0xA1E46AFC, UnlessAuto},
    {&S::proc_odt, 57, 0xE74CFD9B, UnlessAuto},
};

constexpr Row kBusRows[] = {
    {&S::cmd_2t, 76, 0x0677966C, UnlessAuto},
    {&S::gear_down, 77, 0x68444D72, UnlessAuto},
    {&S::power_down, 80, 0x2D3BB9D8, UnlessAuto},
    {&S::cad_timing_control, 81, 0x264B7625, UnlessAuto},
    {&S::addr_cmd_setup, 82, 0x1E974F51, Always, &S::cad_timing_control},
    {&S::cs_odt_setup, 83, 0x3B1B99E9, Always, &S::cad_timing_control},
    {&S::cke_setup, 84, 0x37D13B99, Always, &S::cad_timing_control},
    {&S::cad_strength_control, 85, 0xDB047BEB, UnlessAuto},
    {&S::clk_strength, 86, 0xD8ADC426, UnlessAuto, &S::cad_strength_control},
    {&S::addr_cmd_strength, 87, 0xF91E8072, UnlessAuto, &S::cad_strength_control},
    {&S::cs_odt_strength, 88, 0x7BBE9AF1, UnlessAuto, &S::cad_strength_control},
    {&S::cke_strength, 89, 0x1014364F, UnlessAuto, &S::cad_strength_control},
    {&S::data_bus_control, 68, 0x9CC11046, UnlessAuto},
    {&S::rtt_nom, 69, 0xBFFF404B, UnlessAuto, &S::data_bus_control},
    {&S::rtt_wr, 70, 0xA80353D7, UnlessAuto, &S::data_bus_control},
    {&S::rtt_park, 71, 0x58BF5D3E, UnlessAuto, &S::data_bus_control},
    {&S::fabric_clock, kNoItem, 0xF1823F38, UnlessAuto},
};

void AddRows(std::vector<Setting>& settings, const PyxSetup& record, std::span<const Row> rows) {
  for (const Row& row : rows) {
    const auto field =
        std::visit([](auto member) -> uefi::forms::Storage { return kStore[member]; }, row.field);
    const auto value = static_cast<uint32_t>(ValueIn(record, field));
    if (row.control && record.*row.control != kManual) continue;
    if ((row.when == UnlessAuto && value == kAuto) || (row.when == UnlessZero && value == 0))
      continue;
    settings.push_back({row.item, field.width, row.token,
                        field.width == 1 ? TokenType::U8 : TokenType::U16, value});
  }
}

/// The number of 6.25 mV steps below the highest voltage.
constexpr uint8_t VoltageCode(uint32_t millivolts) {
  return static_cast<uint8_t>((kHighestMillivolts - millivolts) * 160 / 1000);
}

/// Here the two ways of naming a setting do not match one to one.
void AddSocAndVoltages(std::vector<Setting>& settings, const PyxSetup& record) {
  using enum TokenType;
  const auto add = [&](Setting setting, uint32_t value) {
    setting.value = value;
    settings.push_back(setting);
  };
  constexpr Setting kSocVoltage = {27, 1, 0x4CAD640C, U8};
  constexpr Setting kSocOcMode = {28, 1, 0x8A109D3F, Boolean};
  constexpr Setting kSocOcModeOnAuto = {kSocOcMode.item, kSocOcMode.size};
  constexpr Setting kPreset141 = {kNoItem, 1, 0xF0947E37, U8};
  constexpr Setting kVddpControl = {74, 1};
  constexpr Setting kVddp = {75, 4, 0xAB4BABF4, U16};
  constexpr Setting kVddg = {kNoItem, 4, 0xEE9F031C, U16};

  if (record.soc_voltage != 0 && record.soc_voltage <= kHighestMillivolts) {
    add(kSocVoltage, VoltageCode(record.soc_voltage));
  }
  add(record.soc_oc_mode == kAuto ? kSocOcModeOnAuto : kSocOcMode, record.soc_oc_mode);
  if (record.preset_141 != kAuto) add(kPreset141, record.preset_141);
  if (record.vddp_control == kManual) {
    add(kVddpControl, kManual);
    add(kVddp, record.vddp);
  }
  if (record.vddg_control == kManual) add(kVddg, record.vddg);
}

}  // namespace

std::vector<Setting> SettingsToApply(const PyxSetup& record) {
  std::vector<Setting> settings;
  AddRows(settings, record, kOverclockRow);
  if (record.overclock == kManual) AddRows(settings, record, kTimingRows);
  AddRows(settings, record, kBusRows);
  AddSocAndVoltages(settings, record);
  return settings;
}

}  // namespace ocforms
