#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "sandbox/variables.h"

namespace test {

using StoredVariables = std::vector<sandbox::StoredVariable>;

/// Runs `boot` on a copy of the machine and then takes over the variables that it stored, and
/// nothing else. Several calls in a row, in a test that has started no driver itself, are boots of
/// one machine with resets between them. Expectations inside `boot` count for the test.
void InOwnBoot(const std::function<void()>& boot);

/// A copy of this process that runs `body` on the machine as it is now, while this one goes on as
/// if `body` had never run. Expectations in `body` count for the test.
class MachineCopy {
 public:
  explicit MachineCopy(const std::function<void()>& body);
  MachineCopy(MachineCopy&& other) noexcept;
  MachineCopy& operator=(MachineCopy&& other) noexcept;
  ~MachineCopy();

  /// Splits the process here, in the middle of whatever runs. The original gets the copy; the
  /// copy gets nothing, goes on from here too, and ends with `EndThisCopy`.
  static std::optional<MachineCopy> Split();
  /// In a copy: leaves the variables that it stored for the original, and ends the process.
  [[noreturn]] static void EndThisCopy();

  /// Waits for the copy to end, and gives the variables that it stored and nothing else.
  StoredVariables Join();

 private:
  MachineCopy(FILE* nvram, pid_t process) : nvram_(nvram), process_(process) {}

  FILE* nvram_ = nullptr;
  pid_t process_ = -1;
};

/// Runs `body` on a copy of the machine as it is now, and gives the variables that it stored.
inline StoredVariables VariablesLeftByCopy(const std::function<void()>& body) {
  return MachineCopy(body).Join();
}

/// The variables that outlast a reset.
StoredVariables NonVolatileVariables();

/// Whether `body` gave true in a forked process, without a crash, a leak or running too long.
bool SucceedsInChildProcess(const std::function<bool()>& body);

/// Asks the leak checker, if there is one, which also prints what it finds.
bool HasLeaks();

}  // namespace test
