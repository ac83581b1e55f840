#include "sandbox/run.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "sandbox/clock.h"
#include "sandbox/services.h"

namespace sandbox {
namespace {

/// Outside a run nobody can press a key, so firmware that has waited this long will wait for ever.
constexpr uefi::Duration kLongestUnattendedTime = uefi::Seconds(3600);

enum class Side { Test, Firmware };

// The firmware has a thread for the sake of its stack. The turn makes the two sides one thread of
// control.
struct Run {
  std::mutex mutex;
  std::condition_variable turn_changed;
  Side turn = Side::Test;
  bool running = false;
  std::function<bool()> should_pause;
  bool asking = false;
  uint64_t last_attended = 0;
};

void GiveTurn(Side side) {
  Run& run = The<Run>();
  const std::lock_guard lock(run.mutex);
  run.turn = side;
  run.turn_changed.notify_all();
}

void AwaitTurn(Side side) {
  Run& run = The<Run>();
  std::unique_lock lock(run.mutex);
  run.turn_changed.wait(lock, [&] { return run.turn == side; });
}

void Resume(std::function<bool()> should_pause) {
  The<Run>().should_pause = std::move(should_pause);
  GiveTurn(Side::Firmware);
  AwaitTurn(Side::Test);
}

void EndRun() {
  The<Run>().running = false;
  GiveTurn(Side::Test);
}

}  // namespace

void Start(std::function<void()> firmware) {
  if (std::exchange(The<Run>().running, true))
    Fatal("a run was started while another is in progress");
  std::thread([firmware = std::move(firmware)]() mutable {
    AwaitTurn(Side::Firmware);
    std::exchange(firmware, nullptr)();
    EndRun();
  }).detach();
  Resume([] { return true; });
}

bool IsRunning() { return The<Run>().running; }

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
  if (!pause) return;
  GiveTurn(Side::Test);
  AwaitTurn(Side::Firmware);
}

void AbandonRun() {
  if (The<Run>().turn == Side::Test) return;
  EndRun();
  while (true) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace sandbox
