#include "runtime/hardware/registers.h"

namespace runtime {
namespace {

template <typename T>
T ReadSized(Register where) {
  if (where.space == RegisterSpace::Memory) return *reinterpret_cast<volatile T*>(where.address);
  T value;
  asm volatile("in %w1, %0" : "=a"(value) : "d"(static_cast<uint16_t>(where.address)));
  return value;
}

template <typename T>
void WriteSized(Register where, T value) {
  if (where.space == RegisterSpace::Memory) {
    *reinterpret_cast<volatile T*>(where.address) = value;
  } else {
    asm volatile("out %0, %w1" : : "a"(value), "d"(static_cast<uint16_t>(where.address)));
  }
}

}  // namespace

uint64_t ReadRealRegister(Register where) {
  if (where.space == RegisterSpace::Msr) {
    uint32_t low;
    uint32_t high;
    asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(where.address));
    return uint64_t{high} << 32 | low;
  }
  if (where.width == sizeof(uint8_t)) return ReadSized<uint8_t>(where);
  if (where.width == sizeof(uint16_t)) return ReadSized<uint16_t>(where);
  return ReadSized<uint32_t>(where);
}

void WriteRealRegister(Register where, uint64_t value) {
  if (where.space == RegisterSpace::Msr) {
    asm volatile("wrmsr" : : "a"(value), "d"(value >> 32), "c"(where.address));
  } else if (where.width == sizeof(uint8_t)) {
    WriteSized<uint8_t>(where, value);
  } else if (where.width == sizeof(uint16_t)) {
    WriteSized<uint16_t>(where, value);
  } else {
    WriteSized<uint32_t>(where, value);
  }
}

}  // namespace runtime
