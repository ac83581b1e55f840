#include "engine/hooks.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
