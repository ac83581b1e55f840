#pragma once

// Runs one thing that a user does once for each call of a service that it makes, failing that call
// alone, on a copy of the machine each time.

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "sandbox/fault.h"
#include "uefi/variable.h"

namespace test {

struct FailureScenario {
  /// Brings the machine to where the user acts: powers on, enters setup and so on. No call fails.
  std::function<void()> prepare;
  /// What the user does, with one call failing. Gives whether the screen told of a failure on
  /// the way, as `ShowsFailure` does.
  std::function<bool()> act;
  /// Whether the act went through to its end.
  std::function<bool()> completed;
  /// What a run that completes may leave as it was without telling, such as what a member of a
  /// hook that reports nothing writes.
  std::vector<uefi::Variable> may_stay_old = {};
};

/// Whether the topmost page shows one of these texts.
bool ShowsAnyOf(std::initializer_list<std::u16string_view> texts);

/// How many runs failed a call, and how many of those completed nonetheless.
struct FailureCounts {
  size_t runs = 0;
  size_t completed = 0;
};

/// Expects of each run that it completes or tells of a failure. A run that completes must leave
/// every variable as a run without a failure does; one that tells of its failure may leave each
/// either as before the act or as after a run without a failure. With `in_a_row` above 1, each run
/// fails that many calls from its first, as a pool does that stays short of room.
FailureCounts FailEachCallInTurn(sandbox::Fault& fault, const FailureScenario& scenario,
                                 size_t in_a_row = 1);

}  // namespace test
