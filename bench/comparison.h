// The figures that the benchmarks are judged by: one result against another of the same run, or a
// result against the figure that it is known by.
#pragma once

#include <string_view>

namespace bench {

/// Benchmarks that are compared are best run with `Repetitions(kRepetitions)`: the comparison is
/// then the median of the ratios of each repetition, with their range.
inline constexpr int kRepetitions = 5;

struct Comparison {
  std::string_view what;
  /// Benchmark names as the console shows them, without the repetitions, or a benchmark's name
  /// and one of its counters, as in "Name:counter".
  std::string_view measured;
  std::string_view reference;
  double aim;
  /// The measured result is divided by this first, as for one of several layers.
  double per = 1;
};

/// Prints, after the results, how many times as long `measured` took as `reference`. Returns
/// something to initialise a constant with.
bool Compare(const Comparison& comparison);

struct Figure {
  std::string_view what;
  /// A benchmark's name and one of its counters, as for a comparison.
  std::string_view measured;
  std::string_view unit;
  /// What the figure was when last measured for the documentation.
  double reference;
  double aim;
};

/// Prints, after the results, the counter of the last repetition beside its reference and aim.
bool Show(const Figure& figure);

}  // namespace bench
