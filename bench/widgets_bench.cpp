#include <benchmark/benchmark.h>

#include "bench/comparison.h"
#include "gui/widgets/containers/panel.h"
#include "gui/widgets/containers/vertical_list.h"
#include "tests/gui/widgets/builder.h"
#include "tests/support/gui_fixture.h"

namespace {

using namespace gui;

/// As the page layer does it: all rows are created first and styled afterwards, in one batch, so
/// that the list lays its rows out once and not for every new height.
void BuildListOfRows(benchmark::State& state) {
  constexpr PropertyNode kRow[] = {{Property::Width, 600}, {Property::Height, 40}};

  test::ConnectGuiDevices();
  for (auto _ : state) {
    const auto list = Make<CVerticalListContainer>(nullptr);
    std::vector<Ref<CControl>> controls;
    {
      const CView::LayoutBatch batch(list->GetContentView());
      for (int row = 0; row < state.range(); ++row) {
        const auto panel = Make<CPanel>(list->GetContentView());
        controls.insert(controls.end(), {panel, Make<CTextLabel>(panel->GetContentView())});
      }
      for (const Ref<CControl>& control : controls) control->ApplyProperties(kRow);
    }
    CDeferredUpdateList::Instance().Flush();
  }
}
BENCHMARK(BuildListOfRows)->Arg(60)->Arg(300)->Unit(benchmark::kMillisecond);
const bool kLinear = bench::Compare(
    {"A list of 300 rows against 60", "BuildListOfRows/300", "BuildListOfRows/60", 6});

}  // namespace
