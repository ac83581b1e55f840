// Exercises the firmware's own C and C++ runtime, which the sandbox does not use. It ends with a
// failed assertion on purpose.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <numbers>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/log.h"
#include "tests/machine/images/main.h"

namespace test {
namespace {

/// Hides a value from the optimiser, so that the runtime does the work.
template <typename T>
T Opaque(T value) {
  // The operand is marked as read and written in memory, so the compiler must assume the value has
  // changed. It can then neither work out a call's result beforehand nor drop the call.
  asm volatile("" : "+m"(value) : : "memory");
  return value;
}

std::string constructed = "first";
// Initialisers within one source file run from top to bottom, so the string exists before it is
// appended to: 5 characters and 7 more give the 12 checked below. If the firmware skipped the
// constructors, both values would be wrong.
const size_t kConstructedLater = constructed.append(" second").size();

void CheckConstructors() { assert(constructed == "first second" && kConstructedLater == 12); }

void CheckHeap() {
  // The sizes run 1, 8, 15 and so on up to 197, so most are no multiple of the 16 bytes to which
  // blocks must be aligned.
  for (size_t size = 1; size < 200; size += 7) {
    auto* block = static_cast<uint8_t*>(Opaque(calloc(size, 1)));
    assert(reinterpret_cast<uintptr_t>(block) % 16 == 0 && block[size - 1] == 0);
    block[size - 1] = 0x5A;
    // Growing to 5000 bytes goes far beyond the old block, and the marked last byte has to come
    // along.
    block = static_cast<uint8_t*>(realloc(block, 5000));
    assert(block[size - 1] == 0x5A);
    free(block);
  }
  // Anything the allocator adds to this size for its own records would wrap round to a tiny
  // number, so it has to notice the overflow and return null.
  assert(!Opaque(malloc(Opaque(SIZE_MAX - 4))));
  // The product wraps too: (SIZE_MAX / 2 + 2) * 2 is 2 in 64 bits. Without a check of the
  // multiplication, calloc would hand out a two-byte block.
  assert(!Opaque(calloc(Opaque(SIZE_MAX / 2 + 2), 2)));
}

/// Small blocks share larger pieces of the pool: enough of each size to fill several, given back
/// in an order that empties some pieces and leaves others part full, then taken again.
void CheckSmallBlocks() {
  constexpr size_t kCount = 6000;
  static uint8_t* blocks[kCount];
  // Gives sizes from 1 to 1100, for example 1 for block 0, 38 for block 1 and 11 for block 30. As
  // 37 and 1100 share no factor, 1100 blocks in a row have 1100 different sizes, and 6000 blocks
  // bring each at least five times.
  const auto size_of = [](size_t i) { return i * 37 % 1100 + 1; };
  // Each block is filled with the low byte of its own index, so a block that overlaps a neighbour
  // shows up as a wrong byte.
  const auto fill = [&](size_t i) { memset(blocks[i], static_cast<int>(i), size_of(i)); };
  const auto intact = [&](size_t i) {
    const uint8_t* block = blocks[i];
    return reinterpret_cast<uintptr_t>(block) % 16 == 0 &&
           std::all_of(block, block + size_of(i), [&](uint8_t byte) { return byte == (i & 0xFF); });
  };
  for (size_t i = 0; i < kCount; ++i) {
    blocks[i] = static_cast<uint8_t*>(Opaque(malloc(size_of(i))));
    fill(i);
  }
  for (size_t i = 0; i < kCount; ++i) {
    // Only every third block stays. The exchange leaves null behind, by which the next loop tells
    // a hole from a survivor.
    if (i % 3 != 0) free(std::exchange(blocks[i], nullptr));
  }
  for (size_t i = 0; i < kCount; ++i) {
    if (blocks[i]) {
      assert(intact(i));
      // Survivors grow by 20 bytes while the holes around them are being refilled. Only the first
      // size_of(i) bytes are checked afterwards, as the added ones have no set content.
      blocks[i] = static_cast<uint8_t*>(realloc(blocks[i], size_of(i) + 20));
      assert(intact(i));
    } else {
      blocks[i] = static_cast<uint8_t*>(Opaque(malloc(size_of(i))));
      fill(i);
    }
  }
  // Counting down with the test before the decrement visits 5999 to 0 and stops there, although
  // the unsigned index cannot go below zero.
  for (size_t i = kCount; i-- > 0;) {
    assert(intact(i));
    free(blocks[i]);
  }
}

void CheckOverlappingMoves() {
  constexpr size_t kLength = 53;
  for (size_t from = 0; from < 20; ++from) {
    for (size_t to = 0; to < 20; ++to) {
      uint8_t bytes[80];
      // Every byte holds its own index, so a moved byte tells where it came from. The furthest one
      // touched is 19 + 53 - 1 = 71, inside the 80.
      std::iota(std::begin(bytes), std::end(bytes), 0);
      memmove(bytes + to, bytes + from, Opaque(kLength));
      for (size_t i = 0; i < sizeof(bytes); ++i) {
        // With from = 5 and to = 2, byte 2 must now hold 5, and bytes outside the target range
        // keep their own index.
        assert(bytes[i] == (i >= to && i < to + kLength ? i - to + from : i));
      }
    }
  }
}

void CheckSort() {
  constexpr int kCount = 4096;
  constexpr int kLogCount = 12;
  // Static, because qsort takes a plain function pointer and a lambda that captured a local could
  // not become one.
  static int comparisons;
  std::vector<int> numbers(kCount);
  // Only 1000 different values can occur among the 4096 numbers, so there are many duplicates for
  // the sort to cope with.
  for (int i = 0; i < kCount; ++i) numbers[i] = i * 1237 % 1000;
  std::vector<int> expected = numbers;
  std::stable_sort(expected.begin(), expected.end());
  qsort(numbers.data(), kCount, sizeof(int), [](const void* a, const void* b) {
    ++comparisons;
    // The values lie between 0 and 999, so the difference cannot overflow.
    return *static_cast<const int*>(a) - *static_cast<const int*>(b);
  });
  // The bound is 3 * 4096 * 12 = 147456 comparisons, where a quadratic sort would need millions.
  assert(numbers == expected && comparisons < 3 * kCount * kLogCount);
}

[[gnu::noinline]] void JumpBack() {
  std::jmp_buf buffer;
  // Volatile, since an ordinary local changed between setjmp and longjmp has no defined value
  // after the jump.
  volatile int passes = 0;
  const int value = setjmp(buffer);
  passes = passes + 1;
  // The first jump passes 0, which setjmp must turn into 1. The second passes 7, and the third
  // pass falls through to the check with that value.
  if (passes < 3) Opaque(std::longjmp)(buffer, passes == 1 ? 0 : 7);
  assert(value == 7);
}

void CheckMathematics() {
  const auto near = [](double a, double b) { return std::abs(a - b) < 1e-12; };
  assert(near(std::acos(Opaque(-0.5)), 2 * std::numbers::pi / 3));
  assert(near(std::tan(Opaque(std::numbers::pi / 4)), 1));
  // The square of 3e200 is beyond the range of a double, so the function has to scale its
  // arguments to arrive at 5e200.
  assert(near(std::hypot(Opaque(3e200), 4e200) / 1e200, 5));
  assert(near(std::pow(Opaque(2.0), 0.5), std::numbers::sqrt2));
  int exponent = 0;
  // 48 is 0.75 * 2^6, with the fraction in the required range from 0.5 up to 1.
  assert(std::frexp(Opaque(48.0), &exponent) == 0.75 && exponent == 6);
}

void CheckContainers() {
  std::map<int, std::u16string> ordered;
  std::unordered_map<std::string, std::shared_ptr<int>> hashed;
  std::list<std::function<int()>> calls;
  for (int i = 0; i < 100; ++i) {
    ordered[-i] = std::u16string(i, u'x');
    hashed[std::to_string(i)] = std::make_shared<int>(i);
    calls.push_back([i] { return i; });
  }
  // The keys are negated, so the first in order is -99, whose string has 99 characters.
  assert(ordered.begin()->second.size() == 99 && *hashed.at("42") == 42 && calls.back()() == 99);
}

}  // namespace

EFI_STATUS Main(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  CheckConstructors();
  CheckHeap();
  CheckSmallBlocks();
  CheckOverlappingMoves();
  CheckSort();
  JumpBack();
  CheckMathematics();
  CheckContainers();
  // Logged before the assertion that must fail, so a run that got this far can be told from one
  // that stopped in a check above.
  board::Log("runtime: sound");
  assert(Opaque(1) == 2);
  return EFI_SUCCESS;
}

}  // namespace test
