/*
 * Checks how fan curves turn into chip register writes, how presets and manual curves are
 * adjusted, and how settings and calibration choose the live curves. The chip tests publish a fake
 * chip that appends its writes to one shared string, which Program clears and returns for
 * comparison. The fixture tests start the engine and install the variable buffers first, because
 * InitFanControl and ApplyFanProfile work on the cached settings that the tests change and read
 * back.
 */
#include "utilities/fans/fan_control.h"

#include <gtest/gtest.h>

#include <cstring>

#include "board/monitor/fan_defaults.h"
#include "engine/driver/variable_buffer.h"
#include "gui/pages/board/cached_settings.h"
#include "gui/pages/fan_tools.h"
#include "platform/fans/chip_programming.h"
#include "platform/hardware.h"
#include "platform/hardware_monitor.h"
#include "tests/support/engine_fixture.h"
#include "uefi/format.h"

namespace utilities {
namespace {

using namespace platform;
using gui::CachedSettings;
using gui::tools::InitFanControl;
using Temperatures = std::array<uint32_t, kFanCurvePoints>;

/// "bank:register=value" for each write. Every register reads as 0x81.
std::string chip_writes;

constexpr FanChipAccessProtocol kRecordingChip = {
    {},
    [](uint8_t, uint8_t, uint8_t* value) { return *value = 0x81, EFI_SUCCESS; },
    [](uint8_t bank, uint8_t number, uint8_t value) {
      chip_writes += uefi::Format("%d:%02X=%02X ", bank, number, value);
      return EFI_SUCCESS;
    }};

// Puts the curve into a blank record and returns just the writes this call caused. The cast is
// allowed because the record is a local, non-const copy, so the blank presets themselves stay as
// they were.
std::string Program(size_t fan, FanProfile profile, FanPreset kind, FanCurveBlock curve,
                    bool may_stop = false) {
  FanCurveRecord record = BlankFanPresets(fan)[kind];
  const_cast<FanCurveBlock&>(*record.Block(profile)) = curve;
  chip_writes.clear();
  ProgramFanProfile(fan, record, profile, may_stop);
  return chip_writes;
}

TEST(FanChip, EachKindOfCurveIsWrittenInItsOrder) {
  uefi::Publish(&kRecordingChip);
  const FanCurveBlock curve = {{20, 50, 70, 75, 80}, {51, 115, 200, 250, 255}};
  // Register 0:64 holds the slope in eighths of a duty step per degree: (115 - 51) / (50 - 20) * 8
  // is 17, or 0x11. A PWM preset reaches 255 at its third temperature, 70, so the second slope is
  // (255 - 115) / 20 * 8 = 56. Register 2:11 holds the difference, 39 or 0x27, with bit 7 set:
  // 0xA7.
  EXPECT_EQ(Program(0, FanProfile::Standard, kPwmPreset, curve),
            "2:11=00 0:60=80 0:61=14 0:62=46 0:63=33 0:64=11 0:65=00 2:10=32 2:13=00 2:11=A7 "
            "2:15=00 2:19=00 0:15=81 0:0A=81 0:0A=01 ");
  // A DC preset has a single slope, up to 255 at the second temperature: (255 - 51) / 30 * 8 gives
  // 54, or 0x36, and the register for a change of slope stays zero.
  EXPECT_EQ(Program(1, FanProfile::Silent, kDcPreset, curve),
            "0:68=80 0:69=14 0:6A=32 0:6B=33 0:6C=36 0:6D=00 2:21=00 2:25=00 2:29=00 "
            "0:16=81 0:0A=81 0:0A=01 ");
  // A Manual curve starts at its second point. From 115 at 50 degrees to 200 at 70 the slope is
  // 34, written with bit 7 as 0xA2; the next one is 80, and the change of 46 becomes 0xAE.
  EXPECT_EQ(Program(2, FanProfile::Manual, kDcPreset, curve, true),
            "2:31=00 0:71=32 0:72=4B 0:73=73 0:74=A2 2:30=46 2:33=00 2:31=AE 2:35=00 2:39=00 "
            "0:17=81 0:0A=81 0:0A=01 0:70=32 ");
  EXPECT_EQ(Program(2, FanProfile::FullSpeed, kPwmPreset, curve),
            "0:70=80 0:73=FF 2:31=00 2:35=00 2:39=00 ");
}

// Slope and change have seven bits each. A slope of 16 * 8 = 128 is held at 0x7F, as is one
// between equal temperatures. A preset whose slope falls from 80 to 8 stores the low seven bits of
// -72, which with bit 7 give 0xB8. A Manual curve that flattens becomes one line from its second
// point to its fourth: (200 - 100) / 50 * 8 = 16, so 0x90 with a change of zero, 0x80.
TEST(FanChip, AwkwardSlopesAreProgrammedSoundly) {
  uefi::Publish(&kRecordingChip);
  const struct {
    const char* what;
    FanProfile profile;
    FanPreset kind;
    FanCurveBlock curve;
    const char* slope;
    const char* change;
  } kCases[] = {
      {"16 steps a degree", FanProfile::Turbo, kDcPreset, {{30, 40}, {95}}, "0:64=7F", "2:11=00"},
      {"equal temperatures",
       FanProfile::Turbo,
       kPwmPreset,
       {{40, 40, 40}, {51, 99}},
       "0:64=7F",
       "2:11=80"},
      {"a preset that flattens",
       FanProfile::Turbo,
       kPwmPreset,
       {{20, 30, 85}, {100, 200}},
       "0:64=50",
       "2:11=B8"},
      {"32 steps a degree",
       FanProfile::Manual,
       kPwmPreset,
       {{0, 20, 40, 45}, {0, 60, 60, 220}},
       "0:64=80",
       "2:11=FF"},
      {"a Manual curve that flattens",
       FanProfile::Manual,
       kPwmPreset,
       {{0, 20, 30, 70}, {0, 100, 190, 200}},
       "0:64=90",
       "2:11=80"},
  };
  for (const auto& [what, profile, kind, curve, slope, change] : kCases) {
    const std::string writes = Program(0, profile, kind, curve);
    EXPECT_EQ(writes.substr(writes.rfind("0:64"), 7), slope) << what;
    EXPECT_EQ(writes.substr(writes.rfind("2:11"), 7), change) << what;
  }
}

// The first point goes to 0, and the three after it keep five degrees between them: three points
// at 30 become 20, 25 and 30. The ceiling is 75, where the last two points may meet.
TEST(FanPresets, ManualTemperaturesArePutInOrder) {
  for (auto [given, expected] :
       {std::pair<Temperatures, Temperatures>{{30, 30, 30, 30, 75}, {0, 20, 25, 30, 75}},
        {{0, 0, 0, 0, 0}, {0, 0, 5, 10, 15}},
        {{0, 255, 255, 255, 255}, {0, 65, 70, 75, 75}}}) {
    ClampManualTemperatures(given, 0);
    EXPECT_EQ(given, expected);
  }
}

TEST(FanPresets, TheTemperatureOffsetLowersOnlyTheCpuFansProgrammedPoints) {
  static constexpr HwMonitorAccessProtocol kMonitor = {
      {},
      [](HwMonitorAccessProtocol*, uint16_t number, uint8_t* value) {
        return *value = number == 0x8290 ? 40 : 0, EFI_SUCCESS;
      },
      {},
      [](HwMonitorAccessProtocol*, uint64_t*) { return EFI_SUCCESS; }};
  uefi::Publish(&kMonitor);
  FanPresets cpu = BlankFanPresets(0), chassis = BlankFanPresets(1);
  LoadFanPresets(cpu, 0, board::kDefaultFanSettings, board::kDefaultFanPresets);
  LoadFanPresets(chassis, 1, board::kDefaultFanSettings, board::kDefaultFanPresets);
  // The chip takes three temperatures of a PWM preset but two of a DC one, so 80 and 85 stay in
  // the first rows and 75 stays as well in the DC row.
  EXPECT_EQ(cpu[kPwmPreset].silent.temperature, (Temperatures{30, 20, 35, 80, 85}));
  EXPECT_EQ(cpu[kPwmPreset].turbo.temperature, (Temperatures{10, 0, 20, 65, 70}));
  EXPECT_EQ(cpu[kDcPreset].standard.temperature, (Temperatures{30, 30, 75, 80, 85}));
  EXPECT_EQ(chassis[kPwmPreset].standard.temperature, (Temperatures{25, 50, 70, 75, 80}));
}

class FanControlTest : public testing::Test {
 protected:
  FanControlTest() {
    test::StartEngine();
    test::BeginSetupRun();
    engine::InstallVariableBufferProtocol();
  }

  static FanSettings& Settings(size_t fan) { return CachedSettings<Brisa>()->fans[fan]; }
};

// The second InitFanControl must reuse the published table, not add another. Calibrated
// percentages become duties out of 255: 10 gives 26 and 40 gives 102. Fan 1 was calibrated for DC
// but runs on PWM, so its 30 is ignored and it gets 51.
TEST_F(FanControlTest, TheSettingsAndTheCalibrationChooseTheLiveCurves) {
  Settings(0).control = FanControl::Off;
  FanCalibrateData::kVariable.WriteAs(FanCalibrateData{{10, 30, 40}});
  FanCalibrateFlag::kVariable.WriteAs(
      FanCalibrateFlag{{FanCalibrateFlag::kPwm, FanCalibrateFlag::kDc, FanCalibrateFlag::kDc}});
  InitFanControl();
  InitFanControl();

  ASSERT_EQ(uefi::HandlesWith<FanCurveTableProtocol>().size(), 1u);
  const auto& live = uefi::Locate<FanCurveTableProtocol>()->fans;
  EXPECT_EQ(live[0].profile, FanProfile::FullSpeed);
  EXPECT_EQ(live[0].minimum_duty, 26u);
  EXPECT_EQ(live[1].minimum_duty, 51u) << "measured with the other drive";
  EXPECT_EQ(live[2].fan_id, 16u);
  EXPECT_EQ(live[2].program_kind, kDcPreset) << "the board found a fan without the PWM pin";
  EXPECT_EQ(live[2].manual.duty, (Temperatures{102, 153, 191, 255, 255}));

  // Two bytes cannot hold the values of three fans, so fan 2 falls back to 153, which is 60
  // percent. The reference still sees this because the table is updated in place.
  FanCalibrateData::kVariable.WriteAs(uint16_t{0x0A0A});
  InitFanControl();
  EXPECT_EQ(live[2].minimum_duty, 153u) << "a short calibration is none";
}

TEST_F(FanControlTest, AManualCurveIsStoredWithinItsLimits) {
  InitFanControl();
  ApplyFanProfile(2, FanProfile::Manual, {{0, 31, 52, 90, 75}, {153, 100, 120, 140, 255}},
                  kDcPreset, true);
  // Duties are stored as percentages: 120 becomes 47. The lower point's 100 would be 39 but is
  // raised to 60, the minimum without a calibration, and the temperature of 90 is cut to 75.
  const uint8_t kExpected[] = {2, 3, 0, 0, 1, 75, 100, 55, 52, 50, 47, 30, 31, 25, 60, 1, 0, 0};
  EXPECT_EQ(std::memcmp(&Settings(2), kExpected, sizeof(kExpected)), 0);
}

// DC sets bit 4 of the first register and PWM clears it in both. DC comes first so that PWM has a
// bit to clear.
TEST_F(FanControlTest, TheCurveTypeSetsTheDrivePins) {
  InitFanControl();
  WriteMmio32(0xFEC30000, 0x01);
  WriteMmio32(0xFEC30008, 0xFF);
  SelectFanCurveTable(2, kDcPreset);
  EXPECT_EQ(ReadMmio32(0xFEC30000), 0x11u);
  SelectFanCurveTable(2, kPwmPreset);
  EXPECT_EQ(ReadMmio32(0xFEC30000), 0x01u);
  EXPECT_EQ(ReadMmio32(0xFEC30008), 0xEFu);
}

TEST(FanControl, ShortSettingsProgramNothing) {
  static uint8_t buffer[sizeof(BrisaConfig) - 1];
  static VariableBufferProtocol buffers{};
  // The lookup succeeds with a buffer one byte too short, so it is the size and not the status
  // that has to stop the programming.
  buffers.FindVariableBuffer = [](const char16_t*, const EFI_GUID*, void** data, uint64_t* size) {
    return *data = buffer, *size = sizeof(buffer), EFI_SUCCESS;
  };
  uefi::Publish(&buffers);
  uefi::Publish(&kRecordingChip);
  InitFanControl();
  ApplyFanProfile(0, FanProfile::Standard, {}, kFixedProgramKind, false);
  EXPECT_EQ(chip_writes, "");
}

}  // namespace
}  // namespace utilities
