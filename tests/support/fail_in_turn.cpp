#include "tests/support/fail_in_turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <span>

#include "gui/pages/tree/show_page.h"
#include "sandbox/variables.h"
#include "tests/support/own_boot.h"
#include "tests/support/setup_fixture.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace test {
namespace {

using Store = StoredVariables;

enum class Outcome : uint8_t { Completed, Reported, Broken };

/// How a run went, stored where the run's other variables come back from its copy of the machine.
constexpr uefi::Variable kRecordVariable{u"FailureRunRecord",
                                         "0E5D3C7A-91B4-4F62-8D1E-6A2B9C4F7E13"_guid};

/// What the runs came to, brought back from the machine that they were copied from.
constexpr uefi::Variable kCountsVariable{u"FailureCounts",
                                         "0E5D3C7A-91B4-4F62-8D1E-6A2B9C4F7E14"_guid};

bool IsRecord(const sandbox::StoredVariable& variable) {
  return variable.name == kRecordVariable.name && variable.vendor == kRecordVariable.vendor;
}

/// Takes the record out of the store that a run left.
Outcome TakeRecord(Store& store) {
  const auto found = std::ranges::find_if(store, IsRecord);
  const Outcome outcome = found != store.end() && found->value.size() == sizeof(Outcome)
                              ? static_cast<Outcome>(found->value.front())
                              : Outcome::Broken;
  std::erase_if(store, IsRecord);
  return outcome;
}

std::optional<uefi::Bytes> ValueIn(const Store& store, const sandbox::StoredVariable& like) {
  const auto found = std::ranges::find_if(store, [&](const sandbox::StoredVariable& variable) {
    return variable.name == like.name && variable.vendor == like.vendor;
  });
  if (found == store.end()) return std::nullopt;
  return found->value;
}

/// A run that told of its failure may have stored some variables and not others.
void ExpectWhollyOldOrNew(const Store& before, const Store& after, const Store& now) {
  for (const Store* store : {&before, &after, &now}) {
    for (const sandbox::StoredVariable& variable : *store) {
      const auto value = ValueIn(now, variable);
      EXPECT_TRUE(value == ValueIn(before, variable) || value == ValueIn(after, variable))
          << uefi::Narrow(variable.name) << " is neither as it was nor as it would have become";
    }
  }
}

/// A run that went through to its end and told of no failure must have stored all that a run
/// without a failure stores: a write that failed unseen shows here.
void ExpectAsWithoutFailure(const Store& before, const Store& after, const Store& now,
                            std::span<const uefi::Variable> may_stay_old) {
  const auto may_stay = [&](const sandbox::StoredVariable& variable) {
    return std::ranges::any_of(may_stay_old, [&](const uefi::Variable& old) {
      return old.name == variable.name && old.vendor == variable.vendor;
    });
  };
  for (const Store* store : {&before, &after, &now}) {
    for (const sandbox::StoredVariable& variable : *store) {
      const auto value = ValueIn(now, variable);
      if (value == ValueIn(after, variable)) continue;
      const bool old = value == ValueIn(before, variable);
      if (old && may_stay(variable)) continue;
      ADD_FAILURE() << uefi::Narrow(variable.name) << " is "
                    << (old ? "as it was" : "neither old nor new")
                    << " after a run that completed and told of no failure";
    }
  }
}

std::string ShownTexts() {
  if (!gui::ShownPage()) return "(no page)";
  std::string texts;
  for (const std::u16string& text : SetupFixture::Texts()) texts += uefi::Narrow(text) + " | ";
  return texts;
}

/// A run that goes on in a copy of the machine, and the call that failed in it.
struct PendingRun {
  size_t call;
  MachineCopy copy;
};

struct FinishedRun {
  size_t call;
  Outcome outcome;
  Store store;
};

/// Acts once without failures, and at each call of the service leaves a copy of the machine in
/// which that call fails and the act goes on to its end. A few copies run side by side.
class RunsInTurn {
 public:
  RunsInTurn(sandbox::Fault& fault, const FailureScenario& scenario, size_t in_a_row)
      : fault_(fault), scenario_(scenario), in_a_row_(in_a_row) {}

  FailureCounts Run() {
    const Store before = NonVolatileVariables();
    fault_.Decide([this](size_t call) { return Decide(call); });
    const bool reported = scenario_.act();
    fault_.Clear();
    const Outcome outcome = Judge(reported);
    if (failed_call_ != 0) {
      kRecordVariable.WriteAs(outcome);
      MachineCopy::EndThisCopy();
    }
    EXPECT_EQ(outcome, Outcome::Completed) << "the act does not complete without failures";
    while (!pending_.empty()) FinishOldest();

    const Store after = NonVolatileVariables();
    FailureCounts counts;
    for (const FinishedRun& run : finished_) {
      SCOPED_TRACE(run.call);
      if (run.outcome == Outcome::Completed) {
        ExpectAsWithoutFailure(before, after, run.store, scenario_.may_stay_old);
      } else {
        ExpectWhollyOldOrNew(before, after, run.store);
      }
      ++counts.runs;
      counts.completed += run.outcome == Outcome::Completed;
    }
    return counts;
  }

 private:
  static constexpr size_t kCopiesAtOnce = 4;

  /// Whether the call fails: in the copy that is made for it, and nowhere else.
  bool Decide(size_t call) {
    if (failed_call_ != 0) return call < failed_call_ + in_a_row_;
    if (pending_.size() == kCopiesAtOnce) FinishOldest();
    std::optional<MachineCopy> copy = MachineCopy::Split();
    if (copy) {
      pending_.push_back({call, *std::move(copy)});
      return false;
    }
    failed_call_ = call;
    return true;
  }

  void FinishOldest() {
    PendingRun run = std::move(pending_.front());
    pending_.pop_front();
    SCOPED_TRACE(run.call);
    Store store = run.copy.Join();
    const Outcome outcome = TakeRecord(store);
    finished_.push_back({run.call, outcome, std::move(store)});
  }

  Outcome Judge(bool reported) const {
    if (reported) return Outcome::Reported;
    if (scenario_.completed()) return Outcome::Completed;
    if (failed_call_ != 0) {
      ADD_FAILURE() << "call " << failed_call_ << " failed, and neither did the act complete "
                    << "nor is the failure shown: " << ShownTexts();
    }
    return Outcome::Broken;
  }

  sandbox::Fault& fault_;
  const FailureScenario& scenario_;
  const size_t in_a_row_;
  /// In a copy, the call that failed there.
  size_t failed_call_ = 0;
  std::deque<PendingRun> pending_;
  std::vector<FinishedRun> finished_;
};

}  // namespace

bool ShowsAnyOf(std::initializer_list<std::u16string_view> texts) {
  return std::ranges::any_of(texts, SetupFixture::Shows);
}

FailureCounts FailEachCallInTurn(sandbox::Fault& fault, const FailureScenario& scenario,
                                 size_t in_a_row) {
  const Store start = sandbox::Variables();
  // The machine is prepared once, in a boot of its own.
  InOwnBoot([&] {
    scenario.prepare();
    kCountsVariable.WriteAs(RunsInTurn(fault, scenario, in_a_row).Run());
  });
  const FailureCounts counts = kCountsVariable.ReadAs<FailureCounts>().value_or(FailureCounts{});
  sandbox::Variables() = start;
  return counts;
}

}  // namespace test
