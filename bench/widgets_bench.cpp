#include <benchmark/benchmark.h>

#include "bench/comparison.h"
#include "gui/core/text/font_table.h"
#include "gui/widgets/containers/panel.h"
#include "gui/widgets/containers/vertical_list.h"
#include "gui/widgets/controls/control_looks.h"
#include "gui/widgets/controls/lists/list_box.h"
#include "tests/gui/widgets/builder.h"
#include "tests/support/gui_fixture.h"
#include "uefi/format.h"

namespace {

using namespace gui;

constexpr PropertyNode kRow[] = {{Property::Width, 600}, {Property::Height, 40}};

/// As the page layer does it: all rows are created first and styled afterwards, in one batch, so
/// that the list lays its rows out once and not for every new height. Gives the rows' panels.
std::vector<Ref<CPanel>> AddRows(CVerticalListContainer& list, int64_t count) {
  std::vector<Ref<CPanel>> panels;
  std::vector<Ref<CControl>> controls;
  {
    const CView::LayoutBatch batch(list.GetContentView());
    for (int64_t row = 0; row < count; ++row) {
      const auto panel = panels.emplace_back(Make<CPanel>(list.GetContentView()));
      controls.insert(controls.end(), {panel, Make<CTextLabel>(panel->GetContentView())});
    }
    for (const Ref<CControl>& control : controls) control->ApplyProperties(kRow);
  }
  CDeferredUpdateList::Instance().Flush();
  return panels;
}

/// As the page layer and the list box do it: one row after another, from the last, in one batch.
/// It runs before the lists of `BuildListOfRows`, whose texts leave the heap in pieces: a list
/// built after them spreads its rows over more of the cache.
void RemoveListRows(benchmark::State& state) {
  test::ConnectGuiDevices();
  for (auto _ : state) {
    state.PauseTiming();
    const auto list = Make<CVerticalListContainer>(nullptr);
    const std::vector<Ref<CPanel>> panels = AddRows(*list, state.range());
    state.ResumeTiming();
    {
      const CView::LayoutBatch batch(list->GetContentView());
      for (auto row = panels.rbegin(); row != panels.rend(); ++row) {
        (*row)->GetView()->RemoveFromParent();
      }
    }
    CDeferredUpdateList::Instance().Flush();
  }
}
// Building the rows, which is not timed, takes longer than removing them.
BENCHMARK(RemoveListRows)
    ->Arg(60)
    ->Arg(300)
    ->Iterations(200)
    ->Repetitions(bench::kRepetitions)
    ->Unit(benchmark::kMillisecond);
const bool kLinearRemoval =
    bench::Compare({"Removing 300 rows against 60", "RemoveListRows/300/iterations:200",
                    "RemoveListRows/60/iterations:200", 6});

/// As a list box does it when its options arrive: a row for each, filled with the option's text.
void BuildListOfRows(benchmark::State& state) {
  test::ConnectGuiDevices();
  LoadGuiFonts();
  OptionList options;
  for (int64_t row = 0; row < state.range(); ++row) {
    options.options.push_back({uefi::Format(u"DDR4-%d", 2000 + 100 * static_cast<int>(row))});
  }
  for (auto _ : state) {
    const auto list = Make<CListBox>(nullptr);
    list->ApplyProperties(look::kListBox);
    list->SetFormatCode(WidgetFormatCode::Options);
    list->SetListData(options);
    benchmark::DoNotOptimize(list->GetRows().size());
  }
}
BENCHMARK(BuildListOfRows)
    ->Arg(60)
    ->Arg(300)
    ->Repetitions(bench::kRepetitions)
    ->Unit(benchmark::kMillisecond);
const bool kLinear = bench::Compare(
    {"A list of 300 rows against 60", "BuildListOfRows/300", "BuildListOfRows/60", 6});

}  // namespace
