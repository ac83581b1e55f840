// For targets whose machine lasts from one input to the next.
#pragma once

#include <vector>

namespace fuzz {

/// The engine keeps caches from one input to the next, so libFuzzer would take nearly every input
/// for a leak and scan the whole heap after it, at a tenth of the speed. Leaks are still looked
/// for when the run ends. The flag goes first, so that one given on the command line wins.
/// Called from `LLVMFuzzerInitialize`, before libFuzzer reads its flags.
inline void CheckLeaksAtTheEndOnly(int* argc, char*** argv) {
  static char no_leak_checks[] = "-detect_leaks=0";
  static std::vector<char*> arguments(*argv, *argv + *argc + 1);
  arguments.insert(arguments.begin() + 1, no_leak_checks);
  *argc += 1;
  *argv = arguments.data();
}

}  // namespace fuzz
