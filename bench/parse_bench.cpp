// Entering setup must stay linear in the number of questions: ten times as many may cost at most
// twelve times as much.

#include <benchmark/benchmark.h>

#include "engine/parser/form_sets.h"
#include "engine/question_value.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/form_driver.h"

namespace {

constexpr size_t kQuestionsPerForm = 25;

void AddForm(uefi::forms::FormSetBuilder& forms, uint16_t store, size_t number) {
  forms.Form(number + 1, 1, [&] {
    forms.Link(number + 2, 1);
    for (size_t row = 0; row < kQuestionsPerForm; ++row) {
      const uefi::forms::Field<uint8_t> value(store, number * kQuestionsPerForm + row);
      forms.GrayOutIf(value == 2, [&] {
        forms.OneOf(value, 1).Options({{1, 0}, {2, 1}}).Default(1);
      });
    }
  });
}

void ParseAndLoad(benchmark::State& state) {
  if (engine::Variables().empty()) test::StartEngine();
  const auto question_count = static_cast<uint16_t>(state.range(0));

  test::FormDriver driver;
  constexpr uint16_t kStore = 9;
  uefi::Variable{u"Large", driver.guid()}.Write(uefi::Bytes(question_count));
  driver.Publish([&](uefi::forms::FormSetBuilder& forms) {
    forms.DeclareEfiStore(kStore, driver.guid(), "Large", question_count);
    for (size_t form = 0; form < question_count / kQuestionsPerForm; ++form) {
      AddForm(forms, kStore, form);
    }
  });

  for (auto _ : state) {
    test::BeginSetupRun();
    for (const engine::ControlInfo& control : engine::GetSetupData().controls) {
      benchmark::DoNotOptimize(engine::ReadQuestionNumber(control));
    }
  }
  state.counters["controls"] = static_cast<double>(engine::GetSetupData().controls.size());
  engine::ResetSetupData();
  state.SetItemsProcessed(state.iterations() * question_count);
}
BENCHMARK(ParseAndLoad)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
