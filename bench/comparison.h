// The figures that the benchmarks are judged by: one result against another of the same run.
#pragma once

#include <string_view>

namespace bench {

struct Comparison {
  std::string_view what;
  /// Full benchmark names, as the console shows them, or a benchmark's name and one of its
  /// counters, as in "Name:counter".
  std::string_view measured;
  std::string_view reference;
  double aim;
  /// The measured result is divided by this first, as for one of several layers.
  double per = 1;
};

/// Prints, after the results, how many times as long `measured` took as `reference`. Returns
/// something to initialise a constant with.
bool Compare(const Comparison& comparison);

}  // namespace bench
