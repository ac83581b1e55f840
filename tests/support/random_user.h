#pragma once

#include <random>
#include <span>

#include "tests/support/gui_fixture.h"

namespace test {

/// Somebody who hits keys and shakes the mouse. `--gtest_random_seed=N` gives another one.
class RandomUser : private GuiUser {
 public:
  /// `more_keys` are pressed now and then, besides those that move and edit.
  explicit RandomUser(unsigned seed = 0, std::span<const uint16_t> more_keys = {});

  /// One key, one gesture of the pointer or a short pause.
  void Act();

 private:
  int Below(size_t limit) { return static_cast<int>(random_() % limit); }
  gui::Point Anywhere();

  std::mt19937 random_;
  std::span<const uint16_t> more_keys_;
};

}  // namespace test
