// The work behind what a person does in the reference board's setup. Waiting costs nothing here,
// because the sandbox's time is virtual.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "sandbox/memory.h"
#include "tests/support/setup_fixture.h"

namespace {

class Setup : public test::SetupFixture {
 public:
  /// The one machine of this process, with setup open.
  static Setup& Get() {
    static Setup& setup = *new Setup;
    return setup;
  }

 private:
  Setup() { EnterSetup(); }
  void TestBody() override {}
};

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
