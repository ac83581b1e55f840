// The main function of every test program. Drivers keep their state in globals and are started
// once per boot, so each test gets a process, and with it a machine, of its own.

#include <gtest/gtest.h>

#include <cstdio>

#include "sandbox/machine.h"
#include "tests/support/own_boot.h"

namespace {

/// The full names of the tests that the filter and the shard select.
std::vector<std::string> SelectedTests() {
  // GoogleTest makes its selection at the start of a run, even of one that repeats no time.
  const int repeat = GTEST_FLAG_GET(repeat);
  GTEST_FLAG_SET(repeat, 0);
  std::ignore = RUN_ALL_TESTS();
  GTEST_FLAG_SET(repeat, repeat);

  std::vector<std::string> names;
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  for (int i = 0; i < all.total_test_suite_count(); ++i) {
    const testing::TestSuite& suite = *all.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const testing::TestInfo& test = *suite.GetTestInfo(j);
      if (test.should_run()) names.push_back(std::string(suite.name()) + "." + test.name());
    }
  }
  return names;
}

class FailurePrinter : public testing::EmptyTestEventListener {
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (!result.failed()) return;
    std::printf("%s:%d: %s\n", result.file_name() ? result.file_name() : "", result.line_number(),
                result.message());
    std::fflush(stdout);
  }
};

bool RunOne(const std::string& name) {
  unsetenv("GTEST_TOTAL_SHARDS");
  unsetenv("GTEST_SHARD_INDEX");
  GTEST_FLAG_SET(filter, name);
  return RUN_ALL_TESTS() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  delete listeners.Release(listeners.default_result_printer());
  listeners.Append(new FailurePrinter);
  sandbox::PowerOn();

  const std::vector<std::string> names = SelectedTests();
  size_t failed = 0;
  for (const std::string& name : names) {
    // A test that is run alone stays in this process, where a debugger can follow it.
    const auto run = [&] { return RunOne(name); };
    if (names.size() == 1 ? run() && !test::HasLeaks() : test::SucceedsInChildProcess(run))
      continue;
    std::printf("FAILED %s\n", name.c_str());
    ++failed;
  }
  std::printf("%zu passed, %zu failed\n", names.size() - failed, failed);
  std::fflush(stdout);
  std::_Exit(failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
}
