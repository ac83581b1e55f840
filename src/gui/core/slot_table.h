#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace gui {

/// A fixed number of places for objects that are called in turn. Objects may come and go during
/// such a walk, since each place is read only when it is reached.
template <typename T, size_t kSlots>
class SlotTable {
 public:
  /// Puts `object` into the first free place, unless it has one. False when none is free.
  bool Add(T* object) { return Contains(object) || Replace(nullptr, object); }
  void Remove(const T* object) { Replace(object, nullptr); }
  bool Contains(const T* object) const {
    return std::find(slots_.begin(), slots_.end(), object) != slots_.end();
  }

  /// Null for a free place.
  T* operator[](size_t slot) const { return slots_[slot]; }
  static constexpr size_t size() { return kSlots; }

  template <typename Function>
  void ForEach(Function function) const {
    for (T* object : slots_) {
      if (object) function(*object);
    }
  }

 private:
  bool Replace(const T* from, T* to) {
    const auto slot = std::find(slots_.begin(), slots_.end(), from);
    if (slot == slots_.end()) return false;
    *slot = to;
    return true;
  }

  std::array<T*, kSlots> slots_ = {};
};

}  // namespace gui
