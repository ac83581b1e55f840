#include "tests/support/fail_in_turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "gui/pages/tree/show_page.h"
#include "sandbox/variables.h"
#include "tests/support/own_boot.h"
#include "tests/support/setup_fixture.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace test {
namespace {

using Store = std::vector<sandbox::StoredVariable>;

/// How a run went, stored where the run's other variables come back from its copy of the machine.
struct RunRecord {
  enum Outcome : uint8_t { Untouched, Completed, Reported, Broken };

  static constexpr uefi::Variable kVariable{u"FailureRunRecord",
                                            "0E5D3C7A-91B4-4F62-8D1E-6A2B9C4F7E13"_guid};

  Outcome outcome = Untouched;
  uint32_t calls = 0;
};

bool IsRecord(const sandbox::StoredVariable& variable) {
  return variable.name == RunRecord::kVariable.name &&
         variable.vendor == RunRecord::kVariable.vendor;
}

/// Takes the record out of the store that a run left.
RunRecord TakeRecord() {
  const RunRecord record = RunRecord::kVariable.ReadAs<RunRecord>().value_or(RunRecord{});
  std::erase_if(sandbox::Variables(), IsRecord);
  return record;
}

std::optional<uefi::Bytes> ValueIn(const Store& store, const sandbox::StoredVariable& like) {
  const auto found = std::ranges::find_if(store, [&](const sandbox::StoredVariable& variable) {
    return variable.name == like.name && variable.vendor == like.vendor;
  });
  if (found == store.end()) return std::nullopt;
  return found->value;
}

void ExpectWhollyOldOrNew(const Store& before, const Store& after, const Store& now) {
  for (const Store* store : {&before, &after, &now}) {
    for (const sandbox::StoredVariable& variable : *store) {
      const auto value = ValueIn(now, variable);
      EXPECT_TRUE(value == ValueIn(before, variable) || value == ValueIn(after, variable))
          << uefi::Narrow(variable.name) << " is neither as it was nor as it would have become";
    }
  }
}

std::string ShownTexts() {
  if (!gui::ShownPage()) return "(no page)";
  std::string texts;
  for (const std::u16string& text : SetupFixture::Texts()) texts += uefi::Narrow(text) + " | ";
  return texts;
}

/// Powers on, prepares, and acts with the nth call failing, or none for 0.
RunRecord Run(sandbox::Fault& fault, const FailureScenario& scenario, size_t n) {
  InOwnBoot([&] {
    scenario.prepare();
    fault.FailNth(n);
    const bool reported = scenario.act();
    RunRecord record{.calls = static_cast<uint32_t>(fault.calls())};
    const bool struck = fault.struck();
    fault.Clear();
    if (scenario.completed()) {
      record.outcome = RunRecord::Completed;
    } else if (reported) {
      record.outcome = RunRecord::Reported;
    } else {
      record.outcome = RunRecord::Broken;
      ADD_FAILURE() << "call " << n << " failed, and neither did the act complete nor is the "
                    << "failure shown: " << ShownTexts();
    }
    if (!struck && n != 0) record.outcome = RunRecord::Untouched;
    RunRecord::kVariable.WriteAs(record);
  });
  return TakeRecord();
}

}  // namespace

bool ShowsAnyOf(std::initializer_list<std::u16string_view> texts) {
  return std::ranges::any_of(texts, SetupFixture::Shows);
}

FailureCounts FailEachCallInTurn(sandbox::Fault& fault, const FailureScenario& scenario) {
  const Store start = sandbox::Variables();
  InOwnBoot(scenario.prepare);
  const Store before = sandbox::Variables();

  sandbox::Variables() = start;
  const RunRecord whole = Run(fault, scenario, 0);
  EXPECT_EQ(whole.outcome, RunRecord::Completed) << "the act does not complete without failures";
  const Store after = sandbox::Variables();

  FailureCounts counts;
  for (size_t n = 1; n <= whole.calls; ++n) {
    SCOPED_TRACE(n);
    sandbox::Variables() = start;
    const RunRecord record = Run(fault, scenario, n);
    ExpectWhollyOldOrNew(before, after, sandbox::Variables());
    if (record.outcome == RunRecord::Untouched) continue;
    ++counts.runs;
    counts.completed += record.outcome == RunRecord::Completed;
  }
  sandbox::Variables() = start;
  return counts;
}

}  // namespace test
