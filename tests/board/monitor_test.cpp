#include <gtest/gtest.h>

#include <set>

#include "board/forms/settings.h"
#include "engine/question_value.h"
#include "gui/pages/board/memory_items.h"
#include "strings/board.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/setup_fixture.h"
#include "uefi/format.h"

namespace board {
namespace {

using gui::GetMemoryItemText;
using gui::MemoryItem;

constexpr size_t kTimingCount = std::extent_v<decltype(TuningSettings::timings)>;
constexpr size_t kRailCount = std::extent_v<decltype(TuningSettings::rail_millivolts)>;

/// The models and the forms each list the timings and the rails, and must agree on their order.
TEST(BoardMonitor, EveryTimingAndRailRunsWithTheValueOfItsOwnRow) {
  TuningSettings tuning{};
  // Neighbours differ, and the smallest field has four bits.
  for (size_t i = 0; i < kTimingCount; ++i) tuning.timings[i] = 1 + i % 15;
  for (size_t i = 0; i < kRailCount; ++i) tuning.rail_millivolts[i] = 1005 + 45 * i;
  TuningSettings::kVariable.WriteAs(tuning);
  test::StartEngine();
  test::BeginSetupRun();

  size_t rows = 0;
  for (const engine::PageInfo& page : engine::Pages()) {
    for (const auto& control : page.controls) {
      const auto item = gui::QueryMemoryItemState(control->prompt);
      if (!item || !control->HasStorage() || control->prompt == str::CoreVoltage) continue;
      const uint64_t value = engine::ReadQuestionNumber(*control);
      EXPECT_EQ(GetMemoryItemText(control->prompt, *item),
                item == MemoryItem::Voltage ? uefi::Format(u"1.%03dV", value - 1000)
                                            : uefi::Format(u"%5d", value))
          << control->prompt;
      ++rows;
    }
  }
  EXPECT_EQ(rows, kTimingCount + kRailCount);
}

using BoardMonitorColumn = test::SetupFixture;

TEST_F(BoardMonitorColumn, ItsTemperatureMovesWhileSetupWaits) {
  EnterSetup();
  std::set<std::u16string> temperatures;
  for (int round = 0; round < 8; ++round) {
    for (const std::u16string& text : Texts()) {
      if (text.ends_with(u"°C")) temperatures.insert(text);
    }
    RunFor(1100);
  }
  EXPECT_GT(temperatures.size(), 2u);
}

}  // namespace
}  // namespace board
