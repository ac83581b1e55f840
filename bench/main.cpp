// The main function of every benchmark program.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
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

std::vector<Figure>& Figures() {
  static auto& figures = *new std::vector<Figure>;
  return figures;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// The console's report, in which benchmarks that repeat show the statistics of their
/// repetitions, followed by the comparisons and figures of the results that it saw.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        const std::string name = NameOf(run);
        results_[name].push_back(run.GetAdjustedRealTime());
        // A benchmark that times two kinds of work in one loop gives each as a counter.
        for (const auto& [counter_name, counter] : run.counters) {
          results_[name + ":" + counter_name].push_back(counter.value);
        }
      }
      if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
    }
    ConsoleReporter::ReportRuns(shown);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Comparison& comparison : Comparisons()) PrintComparison(comparison);
    for (const Figure& figure : Figures()) PrintFigure(figure);
  }

 private:
  /// One for each repetition.
  using Results = std::vector<double>;

  /// The name that the console shows, without the repetitions.
  static std::string NameOf(const Run& run) {
    std::string name = run.benchmark_name();
    const size_t start = name.find("/repeats:");
    if (start == std::string::npos) return name;
    return name.erase(start, name.find('/', start + 1) - start);
  }

  const Results* Find(std::string_view name) const {
    const auto found = results_.find(std::string(name));
    return found == results_.end() || found->second.empty() ? nullptr : &found->second;
  }

  void PrintComparison(const Comparison& comparison) const {
    const Results* measured = Find(comparison.measured);
    const Results* reference = Find(comparison.reference);
    if (!measured || !reference) return;
    // Each repetition against the reference's repetition of the same number.
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(measured->size(), reference->size()); ++i) {
      ratios.push_back((*measured)[i] / comparison.per / (*reference)[i]);
    }
    const auto what = static_cast<int>(comparison.what.size());
    const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
    if (ratios.size() > 1) {
      std::printf("%.*s: %.1f times (%.1f-%.1f in %zu repetitions), aim %.1f\n", what,
                  comparison.what.data(), Median(ratios), *least, *most, ratios.size(),
                  comparison.aim);
    } else {
      std::printf("%.*s: %.1f times, aim %.1f\n", what, comparison.what.data(), ratios.front(),
                  comparison.aim);
    }
  }

  void PrintFigure(const Figure& figure) const {
    const Results* measured = Find(figure.measured);
    if (!measured) return;
    const auto what = static_cast<int>(figure.what.size());
    const auto unit = static_cast<int>(figure.unit.size());
    std::printf("%.*s: %.1f %.*s, reference %.1f %.*s, aim %.1f %.*s\n", what, figure.what.data(),
                measured->back(), unit, figure.unit.data(), figure.reference, unit,
                figure.unit.data(), figure.aim, unit, figure.unit.data());
  }

  std::map<std::string, Results> results_;
};

}  // namespace

bool Compare(const Comparison& comparison) {
  Comparisons().push_back(comparison);
  return true;
}

bool Show(const Figure& figure) {
  Figures().push_back(figure);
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
