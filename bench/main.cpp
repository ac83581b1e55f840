// The main function of every benchmark program.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/comparison.h"
#include "sandbox/machine.h"
#include "sandbox/memory.h"

namespace bench {
namespace {

std::vector<Comparison>& Comparisons() {
  static auto& comparisons = *new std::vector<Comparison>;
  return comparisons;
}

/// The console's report, followed by the comparisons of the results that it saw.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        // A benchmark that times two kinds of work in one loop gives each as a counter.
        for (const auto& [name, counter] : run.counters) {
          seconds_[run.benchmark_name() + ":" + name] = counter.value;
        }
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Comparison& comparison : Comparisons()) {
      const auto measured = seconds_.find(std::string(comparison.measured));
      const auto reference = seconds_.find(std::string(comparison.reference));
      if (measured == seconds_.end() || reference == seconds_.end()) continue;
      const double times = measured->second / comparison.per / reference->second;
      std::printf("%.*s: %.1f times, aim %.1f\n", static_cast<int>(comparison.what.size()),
                  comparison.what.data(), times, comparison.aim);
    }
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

bool Compare(const Comparison& comparison) {
  Comparisons().push_back(comparison);
  return true;
}

}  // namespace bench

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
  bench::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
}
