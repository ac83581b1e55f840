#pragma once

#include <cstddef>
#include <functional>
#include <utility>

namespace sandbox {

/// Makes chosen calls of one service fail.
class Fault {
 public:
  /// Fails the nth call from now, counting from 1, and no other.
  void FailNth(size_t n) { *this = {n, false}; }
  /// Fails the nth call from now and all that follow.
  void FailFrom(size_t n) { *this = {n, true}; }
  /// Asks `decide` of each call from now whether it fails, with its number, counting from 1.
  void Decide(std::function<bool(size_t call)> decide) {
    *this = {};
    decide_ = std::move(decide);
  }
  void Clear() { *this = {}; }

  /// Whether a call has failed since the fault was set.
  bool struck() const { return struck_; }
  /// The calls since the fault was set or cleared, those that failed among them.
  size_t calls() const { return calls_; }

  /// Counts a call and says whether it must fail.
  bool Strikes() {
    ++calls_;
    if (decide_) {
      const bool strikes = decide_(calls_);
      struck_ = struck_ || strikes;
      return strikes;
    }
    if (struck_) return lasting_;
    struck_ = countdown_ > 0 && --countdown_ == 0;
    return struck_;
  }

  Fault() = default;

 private:
  Fault(size_t countdown, bool lasting) : countdown_(countdown), lasting_(lasting) {}

  size_t countdown_ = 0;
  bool lasting_ = false;
  bool struck_ = false;
  size_t calls_ = 0;
  std::function<bool(size_t)> decide_;
};

}  // namespace sandbox
