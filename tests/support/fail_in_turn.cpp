#include "tests/support/fail_in_turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>

#include "gui/pages/tree/show_page.h"
#include "sandbox/variables.h"
#include "tests/support/own_boot.h"
#include "tests/support/setup_fixture.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace test {
namespace {

using Store = StoredVariables;

/// How a run went, stored where the run's other variables come back from its copy of the machine.
struct RunRecord {
  enum Outcome : uint8_t { Untouched, Completed, Reported, Broken };

  static constexpr uefi::Variable kVariable{u"FailureRunRecord",
                                            "0E5D3C7A-91B4-4F62-8D1E-6A2B9C4F7E13"_guid};

  Outcome outcome = Untouched;
  uint32_t calls = 0;
};

/// What the runs came to, brought back from the machine that they were copied from.
constexpr uefi::Variable kCountsVariable{u"FailureCounts",
                                         "0E5D3C7A-91B4-4F62-8D1E-6A2B9C4F7E14"_guid};

bool IsRecord(const sandbox::StoredVariable& variable) {
  return variable.name == RunRecord::kVariable.name &&
         variable.vendor == RunRecord::kVariable.vendor;
}

/// Takes the record out of the store that a run left.
RunRecord TakeRecord(Store& store) {
  RunRecord record;
  const auto found = std::ranges::find_if(store, IsRecord);
  if (found != store.end() && found->value.size() == sizeof(record))
    std::memcpy(&record, found->value.data(), sizeof(record));
  std::erase_if(store, IsRecord);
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

/// Acts on a copy of the prepared machine with the nth call failing, or none for 0.
MachineCopy StartRun(sandbox::Fault& fault, const FailureScenario& scenario, size_t n) {
  return MachineCopy([&fault, &scenario, n] {
    SCOPED_TRACE(n);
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
}

/// A run that has started, and the call that fails in it.
struct PendingRun {
  size_t call;
  MachineCopy copy;
};

/// Fails each call of the act in turn, each time on a copy of the machine as it is now. A few
/// copies run side by side.
FailureCounts FailEachCallFromHere(sandbox::Fault& fault, const FailureScenario& scenario) {
  constexpr size_t kRunsAtOnce = 4;
  const Store before = NonVolatileVariables();
  Store after = StartRun(fault, scenario, 0).Join();
  const RunRecord whole = TakeRecord(after);
  EXPECT_EQ(whole.outcome, RunRecord::Completed) << "the act does not complete without failures";

  FailureCounts counts;
  std::deque<PendingRun> pending;
  const auto finish_oldest = [&] {
    SCOPED_TRACE(pending.front().call);
    Store now = pending.front().copy.Join();
    pending.pop_front();
    const RunRecord record = TakeRecord(now);
    ExpectWhollyOldOrNew(before, after, now);
    if (record.outcome == RunRecord::Untouched) return;
    ++counts.runs;
    counts.completed += record.outcome == RunRecord::Completed;
  };
  for (size_t n = 1; n <= whole.calls; ++n) {
    if (pending.size() == kRunsAtOnce) finish_oldest();
    pending.push_back({n, StartRun(fault, scenario, n)});
  }
  while (!pending.empty()) finish_oldest();
  return counts;
}

}  // namespace

bool ShowsAnyOf(std::initializer_list<std::u16string_view> texts) {
  return std::ranges::any_of(texts, SetupFixture::Shows);
}

FailureCounts FailEachCallInTurn(sandbox::Fault& fault, const FailureScenario& scenario) {
  const Store start = sandbox::Variables();
  // The machine is prepared once; every run starts from a copy of it.
  InOwnBoot([&] {
    scenario.prepare();
    kCountsVariable.WriteAs(FailEachCallFromHere(fault, scenario));
  });
  const FailureCounts counts = kCountsVariable.ReadAs<FailureCounts>().value_or(FailureCounts{});
  sandbox::Variables() = start;
  return counts;
}

}  // namespace test
