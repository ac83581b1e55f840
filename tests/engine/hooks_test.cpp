/*
 * Checks the hook table by lookup, by invocation and by walking the members of one hook.
 * InvokeHook falls back on the default it is given, here a counter, when the identifier has no
 * row. The counter is a global that no test resets, so its expected values hold for one run of the
 * first test.
 */
#include "engine/hooks.h"

#include <gtest/gtest.h>

#include <vector>

#include "uefi/system_table.h"

#include "post/flow/hot_keys.h"

namespace engine {
namespace {

int default_runs = 0;
void CountDefault() { ++default_runs; }

TEST(Hooks, TheDefaultRunsOnlyForAHookWithoutARow) {
  InvokeHook(HOOK_BOOT_CONTINUE, CountDefault);
  EXPECT_EQ(default_runs, 0);
  InvokeHook(Hook<void()>{0xFFFF0100}, CountDefault);
  EXPECT_EQ(default_runs, 1);
}

TEST(Hooks, EveryIdentifierOfTheRangeHasARow) {
  for (HookId id = 0xFFFF0001; id <= 0xFFFF0027; ++id) {
    EXPECT_NE(FindHook(id), nullptr) << std::hex << id;
  }
  EXPECT_EQ(FindHook(0xFFFF0028), nullptr);
}

TEST(Hooks, TheSecondPostTimerIsClosedFirstBeforeAnEfiBoot) {
  std::vector<void (*)()> members;
  ForEachHookMember(HOOK_BEFORE_EFI_BOOT, nullptr, [&](auto member) { members.push_back(member); });
  ASSERT_FALSE(members.empty());
  EXPECT_EQ(members.front(), (&hook_detail::Call<post::ClosePostTimer, void>));

  ASSERT_EQ(gBS->CreateEvent(EVT_TIMER, 0, nullptr, nullptr, &post::SecondPostTimer), EFI_SUCCESS);
  // The handle is copied because the member sets the global to null, and the check after it still
  // has to name the closed event.
  const EFI_EVENT timer = post::SecondPostTimer;
  members.front()();
  EXPECT_EQ(post::SecondPostTimer, nullptr);
  EXPECT_EQ(gBS->CheckEvent(timer), EFI_INVALID_PARAMETER) << "the event is closed";
  // The pointer is null by now, so this call covers closing without a timer.
  post::ClosePostTimer();
}

}  // namespace
}  // namespace engine
