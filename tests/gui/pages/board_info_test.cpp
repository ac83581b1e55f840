/*
 * Checks the texts, values and states that the board page shows, from the item functions up to the
 * provider record that wraps them. The engine-backed tests publish small protocols with static
 * storage and compare the text that comes back, while limits and tuning flags go through the
 * cached settings. The memory controller tests attach the fixture itself as a chip, so the selects
 * written to it decide what the next read returns. The fan curve test needs neither and converts
 * plain numbers.
 */
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/board_info_provider.h"
#include "gui/pages/board/memory_controller.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "board/chips.h"
#include "board/switches.h"
#include "engine/driver/variable_buffer.h"
#include "engine/engine_state.h"
#include "engine/variable_cache.h"
#include "gui/pages/board/cached_settings.h"
#include "gui/pages/board/fan_coordinates.h"
#include "gui/pages/board/memory_items.h"
#include "gui/pages/board/tuning_mode.h"
#include "platform/board_sensors.h"
#include "platform/fan_settings.h"
#include "platform/tuning_settings.h"
#include "tests/support/engine_fixture.h"

namespace gui {
namespace {

using namespace platform;
using Item = DashboardItem;

const std::u16string kWarning = u"\x1B[;42;m";

/// The board's forms without its monitor drivers, whose place the test's own take.
class BoardInfoTest : public testing::Test {
 protected:
  BoardInfoTest() {
    const std::string_view switches = "no-sensors no-processor-and-memory no-hardware-monitor";
    board::kSwitches.Write({reinterpret_cast<const uint8_t*>(switches.data()), switches.size()});
    test::StartEngine();
    test::BeginSetupRun();
    engine::InstallVariableBufferProtocol();
  }

  // A missing text becomes "(none)", which keeps it apart from a text that is there but empty.
  static std::u16string Text(Item item) { return GetDashboardItemText(item).value_or(u"(none)"); }
};

TEST_F(BoardInfoTest, MissingDriversGiveZerosAndEmptyTexts) {
  EXPECT_EQ(Text(Item::ModelAndVersion), u"CREST X310M-K    BIOS Ver. 1804");
  EXPECT_EQ(Text(Item::ProcessorName), u"");
  EXPECT_EQ(Text(Item::MemorySummary), u"0 MB (DDR4 0MHz)");
  EXPECT_EQ(Text(Item{19}), u"(none)");
  EXPECT_EQ(GetDimmInfoText(1), u"\x1B[;37;mDIMM_A2: \x1B[;45;m");
  EXPECT_EQ(QueryMemoryItemState(2038), std::nullopt);
  EXPECT_EQ(GetMemoryItemText(1969, MemoryItem::Voltage), u"0.000V");
}

TEST_F(BoardInfoTest, SettingsThatAreTooShortCountAsMissing) {
  // Four bytes short of the structure: the ratio then has no text, and setting Optimal does not
  // stick, as GetTuningMode falls back to Normal.
  engine::CurrentValues[engine::var::kSetup].resize(sizeof(SetupVariable) - 4);
  EXPECT_EQ(Text(Item::Ratio), u"(none)");
  SetTuningMode(TuningMode::Optimal);
  EXPECT_EQ(GetTuningMode(), TuningMode::Normal);
}

TEST_F(BoardInfoTest, ReadingsWarnJustBeyondTheirLimits) {
  // Static, because the protocol takes captureless lambdas, which can still reach a static local.
  static int32_t reading;
  static constexpr auto kRead = [](Sensor) { return reading; };
  static constexpr SensorReadoutProtocol kSensors{kRead, kRead, kRead};
  uefi::Publish(&kSensors);
  CachedSettings<Brisa>()->fans[0].speed_limit = 0;
  // The limit is not in RPM: with 3, a reading of 400 still warns and 401 does not. Fan1's limit
  // of 0 lets even 50 RPM pass without a warning.
  CachedSettings<Brisa>()->fans[1].speed_limit = 3;

  // Voltages come in thousandths and temperatures in tenths, cut toward zero: 849 shows as 84 and
  // -55 as -5. A core voltage of 1630 passes and 1631 warns. A fan reading of 0 gives N/A instead
  // of a speed.
  const std::tuple<Item, int32_t, std::u16string> kCases[] = {
      {Item::CoreVoltage, 1630, u"1.630 V"},      {Item::CoreVoltage, 1631, kWarning + u"1.631 V"},
      {Item::Rail3V3, 3630, u"3.630 V"},          {Item::Rail3V3, 2969, kWarning + u"2.969 V"},
      {Item::Rail12V, 12005, u"12.005 V"},        {Item::ProcessorTemperature, 849, u"84°C"},
      {Item::ProcessorTemperature, -55, u"-5°C"}, {Item::BoardTemperature, 600, kWarning + u"60°C"},
      {Item::Fan1, 0, u"\x1B[;37;mN/A"},          {Item::Fan1, 50, u"50 RPM"},
      {Item::Fan2, 400, kWarning + u"400 RPM"},   {Item::Fan2, 401, u"401 RPM"},
  };
  for (const auto& [item, value, text] : kCases) {
    reading = value;
    EXPECT_EQ(Text(item), text) << value;
  }
}

TEST_F(BoardInfoTest, TheProviderRecordHandsOutPoolTextsAndChecksItsModes) {
  const BoardInfoProvider& board = kBoardInfoProvider;
  EXPECT_EQ(std::tuple(board.item_count, board.fan_count, board.dimm_count, board.tuning_count,
                       board.storage_slot_count, board.dram_profile_flag, board.flag),
            std::tuple(3u, 3u, 4u, 3u, 7u, false, true));
  EXPECT_FALSE(board.QueryDramProfile());
  EXPECT_EQ(board.Spare(), 0u);

  // The first two readers return 0, so the 1234 below can come from the third alone.
  static constexpr SensorReadoutProtocol kSensors{
      [](Sensor) { return 0; }, [](Sensor) { return 0; }, [](Sensor) { return 1234; }};
  uefi::Publish(&kSensors);
  uint64_t rpm = 0;
  board.GetBoardInfoValue(14, &rpm);
  EXPECT_EQ(rpm, 1234u);

  char16_t* text = nullptr;
  // Cleared so that the check below proves that GetDashboardItemText stores the reading itself.
  rpm = 0;
  EXPECT_EQ(board.GetDashboardItemText(16, &text, &rpm), EFI_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"1234 RPM");
  EXPECT_EQ(rpm, 1234u);
  EXPECT_EQ(board.GetDashboardItemText(19, &text, &rpm), EFI_SUCCESS);
  EXPECT_EQ(text, nullptr) << "an item without a text frees the old one";

  board.GetDimmInfoText(0, &text);
  EXPECT_EQ(std::u16string(text), u"\x1B[;37;mDIMM_A1: \x1B[;45;m");
  char16_t* const dimm = text;
  // The pointer is read as well as written: null, as item 19 left it, asks for a new text, while
  // here the DIMM_A1 text stays although slot 1 is asked for.
  board.GetDimmInfoText(1, &text);
  EXPECT_EQ(text, dimm) << "a text that is there is kept";
  // Unlike the DIMM call, this one replaces the text already there. The caller owns the result and
  // returns it to the pool.
  board.GetMemoryItemText(1969, 255, &text);
  EXPECT_EQ(std::u16string(text), u"0.000V");
  gBS->FreePool(text);

  // A marker value: it must survive, since a false answer leaves the output alone.
  uint8_t state = 7;
  EXPECT_FALSE(board.QueryMemoryItemState(2038, &state));
  EXPECT_EQ(state, 7);
  const char16_t* device = nullptr;
  EXPECT_EQ(board.GetStorageDeviceText(6, &device), EFI_SUCCESS);
  EXPECT_EQ(std::u16string(device), u"\x1B[;45;mN/A");
  EXPECT_EQ(board.GetStorageDeviceText(7, &device), EFI_INVALID_PARAMETER);

  uint8_t mode = 0, count = 0;
  EXPECT_EQ(board.SetTuningMode(2), EFI_SUCCESS);
  // The refused mode leaves mode 2 in force. The count read below is 4, while the record's
  // tuning_count is 3.
  EXPECT_EQ(board.SetTuningMode(4), EFI_INVALID_PARAMETER);
  EXPECT_EQ(board.GetTuningMode(&mode, &count), EFI_SUCCESS);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(count, 4);
}

TEST_F(BoardInfoTest, TheRatioDropsItsTrailingZeros) {
  static CpuMemoryInfoProtocol facts{};
  uefi::Publish(&facts);
  // Zeros go from the end of the fraction: 3050 is 3.050 and becomes 3.05, while 40000 loses its
  // point as well but keeps the zero of 40.
  for (const auto& [ratio, text] : {std::pair{3725, u"3.725x"},
                                    {3700, u"3.7x"},
                                    {3050, u"3.05x"},
                                    {40000, u"40x"},
                                    {0, u"0x"}}) {
    facts.ratio_thousandths = ratio;
    EXPECT_EQ(Text(Item::Ratio), text);
  }
}

TEST_F(BoardInfoTest, NamesThatFillTheirRecordsAreShownWhole) {
  static CpuNameRecord name;
  // The copy is bounded by the array, so no terminator follows a text that fills it and the reader
  // has to stop at the array's end.
  std::memcpy(name.brand, "Example Sixteen-Core Desktop Processor with Fans", sizeof(name.brand));
  static constexpr CpuNameProtocol kNames{
      [](CpuNameProtocol*, size_t, const CpuNameRecord** record) {
        return *record = &name, EFI_SUCCESS;
      }};
  // Fills the record for whichever slot is asked but reports success for slot 3 alone, so slot 0
  // must show N/A on the status, whatever the record holds.
  static constexpr DimmInfoProtocol kDimms{[](uint8_t slot, DimmInfoRecord* record) {
    std::fill(std::begin(record->module), std::end(record->module), u'M');
    record->megabytes = 32768;
    record->mhz = 3200;
    return slot == 3 ? EFI_SUCCESS : EFI_NOT_FOUND;
  }};
  uefi::Publish(&kNames);
  uefi::Publish(&kDimms);
  EXPECT_EQ(Text(Item::ProcessorName), u"Example Sixteen-Core Desktop\nProcessor with Fans");
  // The "m" ends the colour sequence before the name, which pins the name to exactly 52 letters.
  EXPECT_TRUE(GetDimmInfoText(3).ends_with(u"m" + std::u16string(52, u'M') + u" 32768MB 3200MHz"));
  EXPECT_TRUE(GetDimmInfoText(0).ends_with(u"N/A"));
}

TEST_F(BoardInfoTest, ATuningModeSetsItsBytesAndEditingThemCustomizesIt) {
  const OcmrSettings& settings = *CachedSettings<OcmrSettings>();
  // Setting the mode that is already set must not ask for a reset.
  SetTuningMode(GetTuningMode());
  EXPECT_FALSE(engine::ResetOnExit);
  for (const TuningMode mode : {TuningMode::Optimal, TuningMode::Normal, TuningMode::PowerSaving}) {
    SetTuningMode(mode);
    // Right after SetTuningMode the flags agree with the mode, so the sync must leave it alone.
    SyncTuningModeWithOcSettings();
    EXPECT_EQ(GetTuningMode(), mode);
    EXPECT_EQ(settings.power_saving, mode == TuningMode::PowerSaving);
    EXPECT_EQ(settings.performance_boost, mode == TuningMode::Optimal);
  }
  EXPECT_TRUE(engine::ResetOnExit);

  // The loop ended in PowerSaving, so both flags are now set, a combination that none of its three
  // modes gives.
  CachedSettings<OcmrSettings>()->performance_boost = 1;
  SyncTuningModeWithOcSettings();
  EXPECT_EQ(GetTuningMode(), TuningMode::Customized);

  *CachedSettings<OcmrSettings>() = {};
  CachedSettings<SetupVariable>()->tuning_mode = static_cast<uint8_t>(TuningMode::Normal);
  SyncTuningModeWithOcSettings();
  EXPECT_EQ(GetTuningMode(), TuningMode::Normal) << "discarding the changes is no customizing";
}

TEST(FanCoordinates, CurvesSurviveTheWayToPixelsAndBack) {
  // On 495 pixels, 1 of 100 lies at 4.95 and rounds to 5. The second axis is flipped: 0 lies at
  // 246 and 255 at 0.
  const FanCurveBlock curve = {{0, 1, 50, 75, 100}, {0, 3, 128, 252, 255}};
  EXPECT_EQ(ToChartCoordinates(curve, 495, 246),
            (FanCurveBlock{{0, 5, 248, 371, 495}, {246, 244, 123, 2, 0}}));
  // A height of 143 has fewer positions than there are values from 0 to 255, so not every value
  // can survive the round trip; these do.
  EXPECT_EQ(FromChartCoordinates(ToChartCoordinates(curve, 236, 143), 236, 143), curve);
}

/// Both generations of memory controller, as a map from what is selected to what is read.
class MemoryItemsTest : public testing::Test, public board::Chip {
 protected:
  static constexpr uint64_t kBase = 0xE0000000;

  MemoryItemsTest() {
    static constexpr HwMonitorAccessProtocol kMonitor = {
        {},
        [](HwMonitorAccessProtocol*, uint16_t, uint8_t* value) {
          // The top bit is set beside the type, so a reader has to strip it to recognize the types
          // 1 to 6.
          return *value = 0x80 | type, EFI_SUCCESS;
        },
        {},
        {}};
    uefi::Publish(&kMonitor);
    board::AttachChip(*this, board::RegisterSpace::Msr, 0xC0010058);
    board::AttachChip(*this, board::RegisterSpace::Memory, kBase, 0x100000);
  }

  uint64_t Read(board::Register where) override {
    // The low bits are no part of the base. A reader that kept them would miss the offsets
    // compared below.
    if (where.space == board::RegisterSpace::Msr) return kBase | 0x21;
    const uint32_t offset = where.address - kBase;
    // An index and data pair: the last value written to 0xB8 selects the register read at 0xBC.
    // The next pair works alike and must be tested before the general range, which would otherwise
    // swallow 0xC209C.
    if (offset == 0xBC) return smn[written[0xB8]];
    if (offset == 0xC209C) return phy[written[0xC2098]];
    // The low three bits of 0xC110C pick the bank and must be 0 or 1, as there are two. Registers
    // that a test leaves out read as zero.
    return offset >= 0xC2000 ? dct[written[0xC110C] & 7][offset - 0xC2000] : written[offset];
  }
  void Write(board::Register where, uint64_t value) override {
    written[where.address - kBase] = value;
  }

  static std::u16string Both(uint16_t prompt) {
    return GetMemoryItemText(prompt, MemoryItem::ChannelA) + u"|" +
           GetMemoryItemText(prompt, MemoryItem::ChannelB);
  }

  // Static for the captureless lambda in the constructor, so it outlives a test and each test here
  // sets it first. The maps start empty every time.
  static inline uint8_t type;
  std::map<uint32_t, uint32_t> written, smn, phy, dct[2];
};

TEST_F(MemoryItemsTest, ThePlatformTypeSaysWhichUmcIsWhichChannel) {
  // The value 347 sits in bits 11 to 21 with the bits on both sides set, so a wrong shift or mask
  // changes the number.
  smn = {{0x50200, 0x28}, {0x150200, 0x80}, {0x50260, 0xFFC00000 | 347 << 11 | 0x7FF}};
  for (const auto& [which, text] :
       {std::pair{2, u"|  347"}, {3, u"  347|"}, {4, u"  347|"}, {5, u"|  347"}, {6, u"|"}}) {
    type = which;
    EXPECT_EQ(Both(2258), text) << which;
  }
  type = 3;
  const auto umc = static_cast<platform::PlatformType>(type);
  EXPECT_EQ(ReadMemoryControllerField(umc, 2258, MemoryChannel::A), 347u);
  EXPECT_EQ(ReadMemoryControllerField(umc, 2258, MemoryChannel::B), std::nullopt);
  EXPECT_EQ(ReadMemoryControllerField(umc, 2113, MemoryChannel::A), std::nullopt);
  EXPECT_EQ(QueryMemoryItemState(2258), MemoryItem::ChannelB);
  EXPECT_EQ(QueryMemoryItemState(2106), std::nullopt);
  EXPECT_EQ(QueryMemoryItemState(1978), MemoryItem::Voltage);
}

TEST_F(MemoryItemsTest, DctsAreSelectedInTurnAndASilentPortIsGivenUp) {
  type = 1;
  // Prompt 2040 shows the second byte of 0x200, 0x0F as 15 and 0x11 as 17. Bit 31 of 0x98 is set
  // in the first bank alone, so PHY reads through the second get no answer and channel B stays
  // blank.
  dct[0] = {{0x40, 1}, {0x200, 0x00000F10}, {0x98, 1u << 31}};
  dct[1] = {{0x48, 1}, {0x200, 0x00001110}, {0x94, 1 << 20}};
  EXPECT_EQ(Both(2040), u"   15|   17");
  EXPECT_EQ(Both(2106), u"    1|    2");
  EXPECT_EQ(ReadMemoryControllerField(platform::PlatformType::Dct, 2106, MemoryChannel::B), 2u);
  phy[0x18041] = 0x80 | 49;
  EXPECT_EQ(Both(2113), u" 53.3|");
  phy[0x18041] = 50;
  EXPECT_EQ(Both(2113), u"    0|");
  // With this register cleared channel A goes blank, while the second bank still counts through
  // its 0x48.
  dct[0][0x40] = 0;
  EXPECT_EQ(Both(2040), u"|   17");
}

}  // namespace
}  // namespace gui
