// The work behind what a person does in the reference board's setup. Waiting costs nothing here,
// because the sandbox's time is virtual.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "sandbox/keyboard.h"
#include "sandbox/memory.h"
#include "sandbox/run.h"
#include "tests/support/setup_fixture.h"

namespace {

class Setup : public test::SetupFixture {
 public:
  /// The one machine of this process, with setup open.
  static Setup& Get() {
    Setup& setup = Machine();
    if (!IsInSetup()) setup.EnterSetup();
    return setup;
  }

  /// The machine at the logo, waiting for a key, before setup was ever entered.
  static Setup& AtTheLogo() {
    Setup& setup = Machine();
    if (!IsInSetup()) setup.StartPost();
    return setup;
  }

  /// At the logo, goes on to the first frame of setup.
  void PressDelete() {
    sandbox::QueueKey(SCAN_DELETE);
    sandbox::RunUntil(IsInSetup);
    Settle();
  }

 private:
  static Setup& Machine() {
    static Setup& setup = *new Setup;
    return setup;
  }
  void TestBody() override {}
};

/// From Del at the logo to the first frame, on the first entry since power-on: nothing that setup
/// builds or caches exists yet. It can happen once in a process.
void EnterTheFirstTime(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Setup& setup = Setup::AtTheLogo();
    state.ResumeTiming();
    setup.PressDelete();
  }
}
BENCHMARK(EnterTheFirstTime)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// From the question on leaving to the first frame of the next entry.
void LeaveAndEnter(benchmark::State& state) {
  Setup& setup = Setup::Get();
  for (auto _ : state) setup.ReenterSetup();
}
BENCHMARK(LeaveAndEnter)->UseRealTime()->Unit(benchmark::kMillisecond);

void MoveTheFocus(benchmark::State& state) {
  Setup& setup = Setup::Get();
  setup.OpenTab(u"Boot");
  bool down = false;
  for (auto _ : state) setup.Press((down = !down) ? SCAN_DOWN : SCAN_UP);
}
BENCHMARK(MoveTheFocus)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Up to the first frame of the slide.
void ChangeTheTab(benchmark::State& state) {
  Setup& setup = Setup::Get();
  size_t peak = 0;
  for (auto _ : state) {
    setup.Press(SCAN_RIGHT);
    state.PauseTiming();
    peak = std::max(peak, sandbox::HeapBytesInUse());
    setup.RunFor(500);
    state.ResumeTiming();
  }
  state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
}
BENCHMARK(ChangeTheTab)->Iterations(32)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
