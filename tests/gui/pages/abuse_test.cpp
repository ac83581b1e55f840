// Setup under bad treatment. The sanitizers judge along with the expectations.

#include <cstdlib>

#include "board/forms/variables.h"
#include "gui/pages/dashboard/dashboard.h"
#include "gui/pages/tree/show_page.h"
#include "platform/post_signals.h"
#include "sandbox/handles.h"
#include "sandbox/memory.h"
#include "sandbox/run.h"
#include "sandbox/variables.h"
#include "tests/support/random_user.h"
#include "tests/support/setup_fixture.h"
#include "uefi/text.h"

namespace {

/// ABUSE_FACTOR=20 makes the runs twenty times as long.
int Times(int count) {
  const char* factor = std::getenv("ABUSE_FACTOR");
  return factor ? count * std::atoi(factor) : count;
}

bool IsSetting(const board::BuiltInVariable& entry) {
  return entry.kept == board::Kept::ByDriver || entry.index == board::var::kPostTimeout;
}

class Abuse : public test::SetupFixture, public testing::WithParamInterface<int> {};

TEST_P(Abuse, RandomInputStoresNoSettingWithoutASave) {
  constexpr uint16_t kHotKeys[] = {SCAN_F1, SCAN_F2, SCAN_F3, SCAN_F5, SCAN_F6,
                                   SCAN_F7, SCAN_F8, SCAN_F9, SCAN_F11};
  AddBootOption(1, Loader::Returns);
  AddBootOption(2, Loader::Returns);
  EnterSetup();
  std::vector<std::pair<uefi::Variable, uefi::Bytes>> before;
  for (const board::BuiltInVariable& entry : board::kBuiltInVariables) {
    if (IsSetting(entry)) before.emplace_back(entry.variable, entry.variable.Read().value_or({}));
  }

  test::RandomUser user(GetParam(), kHotKeys);
  int action = 0;
  for (; action < Times(500) && sandbox::IsRunning(); ++action) user.Act();
  std::printf("%d random actions\n", action);

  if (sandbox::TimesInstalled(platform::ChangesSavedSignal) > 0) return;
  for (const auto& [variable, value] : before)
    EXPECT_EQ(variable.Read().value_or({}), value) << uefi::Narrow(variable.name);
}

TEST_P(Abuse, DamagedVariablesStillGiveASetupAndABoot) {
  constexpr size_t kSizes[] = {1, 3, 0, 4096};  // 0 stands for the right size.
  std::mt19937 random(GetParam());
  const auto damage = [&](const uefi::Variable& variable, size_t right_size) {
    const size_t size = kSizes[GetParam()];
    uefi::Bytes noise(size ? size : right_size);
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
    variable.Write(noise);
  };
  for (const board::BuiltInVariable& entry : board::kBuiltInVariables) {
    // Noise in these would rightly ask for a password that nobody knows, or leave nothing to boot.
    if (entry.index == board::var::kPasswords || entry.index == board::var::kBootOrder) continue;
    if (entry.kept == board::Kept::ByDriver || entry.kept == board::Kept::InNvram)
      damage(entry.variable, entry.size);
  }
  AddBootOption(1);

  EnterSetup();
  if (gui::ShownPage() == gui::Dashboard()) Press(SCAN_F7);
  for (int tab = 0; tab < 8; ++tab) {
    Press(SCAN_RIGHT);
    RunFor(1100);
  }
  Press(SCAN_ESC);
  Press(u'\r');
  ASSERT_TRUE(sandbox::RunToEnd());
  EXPECT_EQ(started.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Abuse, testing::Range(0, 4));

using Reentry = test::SetupFixture;

TEST_F(Reentry, DoesNotGrowThePool) {
  EnterSetup();
  ReenterSetup();
  ReenterSetup();
  const size_t before = sandbox::HeapBytesInUse();
  const int entries = Times(5);
  for (int entry = 0; entry < entries; ++entry) ReenterSetup();
  // The sandbox's own logs take a little for each entry.
  EXPECT_LT(sandbox::HeapBytesInUse(), before + entries * 1024);
}

}  // namespace
