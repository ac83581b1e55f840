#pragma once

#include <functional>

namespace test {

/// Runs `boot` on a copy of the machine and then takes over the variables that it stored, and
/// nothing else. Several calls in a row, in a test that has started no driver itself, are boots of
/// one machine with resets between them. Expectations inside `boot` count for the test.
void InOwnBoot(const std::function<void()>& boot);

/// Whether `body` gave true in a forked process, without a crash, a leak or running too long.
bool SucceedsInChildProcess(const std::function<bool()>& body);

/// Asks the leak checker, if there is one, which also prints what it finds.
bool HasLeaks();

}  // namespace test
