#include "sandbox/run.h"

#include <dlfcn.h>
#include <ucontext.h>

#include <memory>
#include <vector>

#include "sandbox/clock.h"
#include "sandbox/services.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define SANDBOX_ADDRESS_SANITIZER 1
#endif
#endif

namespace sandbox {
namespace {

/// Outside a run nobody can press a key, so firmware that has waited this long will wait for ever.
constexpr uefi::Duration kLongestUnattendedTime = uefi::Seconds(3600);
/// As much as a thread's stack.
constexpr size_t kFirmwareStackSize = size_t{8} << 20;

enum class Side { Test, Firmware };

/// Where one side stopped when it gave the other its turn.
struct Context {
  ucontext_t registers{};
  const void* stack = nullptr;
  size_t stack_size = 0;
  /// The address sanitizer's frames of functions that have returned, kept while the other runs.
  void* old_frames = nullptr;
};

// The firmware runs on a stack of its own, and the two sides take turns on one thread. Being one
// thread, a machine that is waiting in the middle of a run can be copied with fork().
struct Run {
  Context test;
  Context firmware;
  Side turn = Side::Test;
  bool running = false;
  std::function<void()> body;
  std::function<bool()> should_pause;
  bool asking = false;
  uint64_t last_attended = 0;
  std::unique_ptr<std::byte[]> stack;
  /// The stacks of runs that were abandoned midway: what their frames point to stays reachable.
  std::vector<std::unique_ptr<std::byte[]>> abandoned_stacks;
};

/// The C library's own switch: the address sanitizer's wrapper around it, which cannot know that
/// the stacks are described to it, would clear the marks around the variables of waiting frames.
int SwapContext(ucontext_t* from, const ucontext_t* to) {
  using Swap = int (*)(ucontext_t*, const ucontext_t*);
  static const auto swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "swapcontext"));
  return (swap ? swap : swapcontext)(from, to);
}

void BeginSwitch(Context& from, const Context& to, bool from_ends) {
#ifdef SANDBOX_ADDRESS_SANITIZER
  __sanitizer_start_switch_fiber(from_ends ? nullptr : &from.old_frames, to.stack, to.stack_size);
#endif
}

/// On the side that has just got its turn; learns where the other side's stack is.
void EndSwitch(Context& now, Context& other) {
#ifdef SANDBOX_ADDRESS_SANITIZER
  __sanitizer_finish_switch_fiber(now.old_frames, &other.stack, &other.stack_size);
#endif
}

/// Gives the turn to `side` and returns when it comes back, if ever.
void GiveTurn(Side side, bool ending = false) {
  Run& run = The<Run>();
  Context& from = side == Side::Firmware ? run.test : run.firmware;
  Context& to = side == Side::Firmware ? run.firmware : run.test;
  run.turn = side;
  BeginSwitch(from, to, ending);
  SwapContext(&from.registers, &to.registers);
  EndSwitch(from, to);
}

void Resume(std::function<bool()> should_pause) {
  The<Run>().should_pause = std::move(should_pause);
  GiveTurn(Side::Firmware);
}

void EndRun() {
  The<Run>().running = false;
  GiveTurn(Side::Test, true);
}

void RunFirmware() {
  Run& run = The<Run>();
  EndSwitch(run.firmware, run.test);
  std::exchange(run.body, nullptr)();
  EndRun();
}

}  // namespace

void Start(std::function<void()> firmware) {
  Run& run = The<Run>();
  if (std::exchange(run.running, true)) Fatal("a run was started while another is in progress");
  run.body = std::move(firmware);
  // The stack of a run that returned holds nothing any more.
  run.stack = std::make_unique_for_overwrite<std::byte[]>(kFirmwareStackSize);
  run.firmware = {.stack = run.stack.get(), .stack_size = kFirmwareStackSize};
  getcontext(&run.firmware.registers);
  run.firmware.registers.uc_stack = {.ss_sp = run.stack.get(), .ss_size = kFirmwareStackSize};
  run.firmware.registers.uc_link = nullptr;
  makecontext(&run.firmware.registers, RunFirmware, 0);
  Resume([] { return true; });
}

bool IsRunning() { return The<Run>().running; }

size_t StackBytesInUse() {
  const Run& run = The<Run>();
  return (run.stack ? kFirmwareStackSize : 0) + run.abandoned_stacks.size() * kFirmwareStackSize;
}

bool RunUntil(const std::function<bool()>& condition, uefi::Duration limit) {
  const uint64_t deadline = Now().ticks + limit.ticks;
  const auto done = [&] { return condition() || Now().ticks >= deadline; };
  if (!IsRunning()) {
    while (!RequestedReset() && !done()) AdvanceClock(uefi::Milliseconds(1));
  } else if (!condition()) {
    Resume(done);
  }
  The<Run>().last_attended = Now().ticks;
  return condition();
}

void RunFor(uefi::Duration duration) {
  RunUntil([] { return false; }, duration);
}

bool RunToEnd(uefi::Duration limit) {
  return RunUntil([] { return !IsRunning(); }, limit);
}

void ReachIdlePoint() {
  Run& run = The<Run>();
  if (run.turn == Side::Test) {
    if (Now().ticks - run.last_attended > kLongestUnattendedTime.ticks)
      Fatal("the firmware waits for something that never comes");
    return;
  }
  // The test's condition may itself call a service that idles.
  if (std::exchange(run.asking, true)) return;
  const bool pause = run.should_pause();
  run.asking = false;
  if (pause) GiveTurn(Side::Test);
}

void AbandonRun() {
  Run& run = The<Run>();
  if (run.turn == Side::Test) return;
  run.abandoned_stacks.push_back(std::move(run.stack));
  EndRun();
  Fatal("a run that was abandoned went on");
}

}  // namespace sandbox
