#include "tests/support/own_boot.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "sandbox/variables.h"
#include "uefi/byte_reader.h"
#include "uefi/system_table.h"
#include "uefi/text.h"

extern "C" [[gnu::weak]] int __lsan_do_recoverable_leak_check();

namespace test {
namespace {

constexpr unsigned kSecondsUntilHung = 240;

void WriteStoredVariables(FILE* file) {
  uefi::Bytes bytes;
  for (const sandbox::StoredVariable& variable : sandbox::Variables()) {
    if (!(variable.attributes & EFI_VARIABLE_NON_VOLATILE)) continue;
    uefi::Append(bytes, uefi::TerminatedBytes(variable.name));
    uefi::AppendValue(bytes, variable.vendor);
    uefi::AppendValue(bytes, variable.attributes);
    uefi::AppendValue(bytes, variable.value.size());
    uefi::Append(bytes, variable.value);
  }
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
}

void ReadStoredVariables(FILE* file) {
  uefi::Bytes bytes;
  std::rewind(file);
  for (int byte = 0; (byte = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<uint8_t>(byte));

  sandbox::Variables().clear();
  for (uefi::ByteReader reader(bytes); !reader.AtEnd();) {
    sandbox::Variables().push_back({reader.WideText(), reader.Read<EFI_GUID>(), reader.U32(),
                                    uefi::ToBytes(reader.Take(reader.U64()))});
  }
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

}  // namespace

void InOwnBoot(const std::function<void()>& boot) {
  FILE* nvram = std::tmpfile();
  const int failed_before = FailedParts();
  EXPECT_TRUE(SucceedsInChildProcess([&] {
    boot();
    WriteStoredVariables(nvram);
    return FailedParts() == failed_before;
  }));
  ReadStoredVariables(nvram);
  std::fclose(nvram);
}

bool SucceedsInChildProcess(const std::function<bool()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    alarm(kSecondsUntilHung);
    const bool succeeded = body() && !HasLeaks();
    std::fflush(nullptr);
    std::_Exit(succeeded ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  if (WIFSIGNALED(status)) std::printf("ended by signal: %s\n", strsignal(WTERMSIG(status)));
  return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

bool HasLeaks() {
  return __lsan_do_recoverable_leak_check != nullptr && __lsan_do_recoverable_leak_check() != 0;
}

}  // namespace test
