// The main function of every benchmark program.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "sandbox/machine.h"
#include "sandbox/memory.h"

int main(int argc, char** argv) {
  // Firmware has no page faults. Memory that went back to Linux would cost more to touch again
  // than the work that is measured.
  constexpr int kWholeHeap = 1 << 30;
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, kWholeHeap);
  sandbox::junk_fresh_memory = false;

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  sandbox::PowerOn();
  benchmark::RunSpecifiedBenchmarks();
}
