/*
 * Forks the test process so that a boot can run on the machine as it stands without changing the
 * original. The copy writes its non-volatile variables to a temporary file opened before the fork,
 * and ends with an exit status that tells whether it passed. The original waits for that end,
 * checks the status and reads the file.
 */
#include "tests/support/own_boot.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "sandbox/variables.h"
#include "uefi/byte_reader.h"
#include "uefi/system_table.h"
#include "uefi/text.h"

// Weak, so the address is null in a program built without the leak checker, and HasLeaks has to
// test it before the call.
extern "C" [[gnu::weak]] int __lsan_do_recoverable_leak_check();

namespace test {
namespace {

constexpr unsigned kSecondsUntilHung = 240;

// Each record is the terminated name, vendor GUID, attributes, size and value, with nothing
// between them. ReadStoredVariables relies on exactly this order and these widths.
void WriteStoredVariables(FILE* file) {
  uefi::Bytes bytes;
  for (const sandbox::StoredVariable& variable : NonVolatileVariables()) {
    uefi::Append(bytes, uefi::TerminatedBytes(variable.name));
    uefi::AppendValue(bytes, variable.vendor);
    uefi::AppendValue(bytes, variable.attributes);
    uefi::AppendValue(bytes, variable.value.size());
    uefi::Append(bytes, variable.value);
  }
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
}

StoredVariables ReadStoredVariables(FILE* file) {
  uefi::Bytes bytes;
  // The two processes share one file position, which the copy has left at the end of its output.
  std::rewind(file);
  for (int byte = 0; (byte = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<uint8_t>(byte));

  StoredVariables variables;
  for (uefi::ByteReader reader(bytes); !reader.AtEnd();) {
    // The reads must happen in the order of the record. Braces guarantee evaluation from left to
    // right, which the arguments of a function call would not.
    variables.push_back({reader.WideText(), reader.Read<EFI_GUID>(), reader.U32(),
                         uefi::ToBytes(reader.Take(reader.U64()))});
  }
  return variables;
}

pid_t StartChildProcess(const std::function<bool()>& body) {
  // Text still buffered at the fork would be printed by both processes.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child != 0) return child;
  alarm(kSecondsUntilHung);
  const bool succeeded = body() && !HasLeaks();
  std::fflush(nullptr);
  // Leaves without running exit handlers or static destructors, which are the original's business.
  std::_Exit(succeeded ? EXIT_SUCCESS : EXIT_FAILURE);
}

bool AwaitChildProcess(pid_t child) {
  // A process that waits for its copy is not hung; the copy has an alarm of its own.
  const bool patient = alarm(0) != 0;
  int status = 0;
  // A failed fork gives -1, which waitpid would take to mean any child, so it is ruled out first.
  const bool waited = child > 0 && waitpid(child, &status, 0) == child;
  // The waiting process gets the full time again, not what was left of it.
  if (patient) alarm(kSecondsUntilHung);
  if (!waited) return false;
  if (WIFSIGNALED(status)) std::printf("ended by signal: %s\n", strsignal(WTERMSIG(status)));
  return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

/// Of the test that runs, so that a boot after one that failed is judged by its own.
int FailedParts() {
  const testing::TestResult& result =
      *testing::UnitTest::GetInstance()->current_test_info()->result();
  int failed = 0;
  for (int part = 0; part < result.total_part_count(); ++part)
    failed += result.GetTestPartResult(part).failed();
  return failed;
}

/// Where the process, if it is a copy, leaves its variables.
struct CopyState {
  FILE* nvram = nullptr;
  int failed_before = 0;
};

CopyState& ThisCopy() {
  static CopyState state;
  return state;
}

}  // namespace

void InOwnBoot(const std::function<void()>& boot) {
  // Replacing the whole store drops the volatile variables too, as a reset does.
  sandbox::Variables() = VariablesLeftByCopy(boot);
}

MachineCopy::MachineCopy(const std::function<void()>& body) {
  // Only the original gets past the `if`: the copy runs `body` and ends inside it.
  std::optional<MachineCopy> copy = Split();
  if (!copy) {
    body();
    EndThisCopy();
  }
  *this = std::move(*copy);
}

MachineCopy::MachineCopy(MachineCopy&& other) noexcept
    : nvram_(std::exchange(other.nvram_, nullptr)), process_(std::exchange(other.process_, -1)) {}

MachineCopy& MachineCopy::operator=(MachineCopy&& other) noexcept {
  // An open file means a copy that nobody has waited for yet. Moving from an object clears it, so
  // each copy is joined once.
  if (nvram_) Join();
  nvram_ = std::exchange(other.nvram_, nullptr);
  process_ = std::exchange(other.process_, -1);
  return *this;
}

MachineCopy::~MachineCopy() {
  if (nvram_) Join();
}

std::optional<MachineCopy> MachineCopy::Split() {
  // Opened before the fork so that both processes hold the same file.
  FILE* nvram = std::tmpfile();
  std::fflush(nullptr);
  const pid_t process = fork();
  // A failed fork also comes here with -1, and shows up as a failed expectation in Join.
  if (process != 0) return MachineCopy(nvram, process);
  alarm(kSecondsUntilHung);
  // The copy inherits the failures recorded so far. With two before the split, it passes if there
  // are still two at its end.
  ThisCopy() = {.nvram = nvram, .failed_before = FailedParts()};
  return std::nullopt;
}

void MachineCopy::EndThisCopy() {
  WriteStoredVariables(ThisCopy().nvram);
  const bool succeeded = FailedParts() == ThisCopy().failed_before && !HasLeaks();
  std::fflush(nullptr);
  std::_Exit(succeeded ? EXIT_SUCCESS : EXIT_FAILURE);
}

StoredVariables MachineCopy::Join() {
  // The file is complete only once the copy has ended, so the wait comes before the read.
  EXPECT_TRUE(AwaitChildProcess(std::exchange(process_, -1)));
  StoredVariables variables = ReadStoredVariables(nvram_);
  std::fclose(std::exchange(nvram_, nullptr));
  return variables;
}

StoredVariables NonVolatileVariables() {
  StoredVariables variables = sandbox::Variables();
  std::erase_if(variables, [](const sandbox::StoredVariable& variable) {
    return !(variable.attributes & EFI_VARIABLE_NON_VOLATILE);
  });
  return variables;
}

bool SucceedsInChildProcess(const std::function<bool()>& body) {
  return AwaitChildProcess(StartChildProcess(body));
}

bool HasLeaks() {
  return __lsan_do_recoverable_leak_check != nullptr && __lsan_do_recoverable_leak_check() != 0;
}

}  // namespace test
