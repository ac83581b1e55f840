// qsort as a heap sort: n log n at worst, with no memory of its own.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

struct Elements {
  uint8_t* base;
  size_t size;
  int (*compare)(const void*, const void*);

  uint8_t* At(size_t index) const { return base + index * size; }
  bool Less(size_t a, size_t b) const { return compare(At(a), At(b)) < 0; }
  void Swap(size_t a, size_t b) const { std::swap_ranges(At(a), At(a + 1), At(b)); }

  void SiftDown(size_t parent, size_t count) const {
    for (size_t child = 2 * parent + 1; child < count; child = 2 * parent + 1) {
      if (child + 1 < count && Less(child, child + 1)) ++child;
      if (!Less(parent, child)) return;
      Swap(parent, child);
      parent = child;
    }
  }
};

}  // namespace

extern "C" void qsort(void* base, size_t count, size_t size,
                      int (*compare)(const void*, const void*)) {
  const Elements elements{static_cast<uint8_t*>(base), size, compare};
  for (size_t parent = count / 2; parent-- > 0;) elements.SiftDown(parent, count);
  while (count-- > 1) {
    elements.Swap(0, count);
    elements.SiftDown(0, count);
  }
}
