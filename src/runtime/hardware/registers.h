// What a firmware binding of platform/hardware.h supplies. `direct.cpp` is the binding of the
// deliverable drivers; the reference board has another, which diverts the chips that it models.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/hardware.h"

namespace runtime {

enum class RegisterSpace : uint8_t { Port, Memory, Msr };

/// One access to a register.
struct Register {
  RegisterSpace space;
  uint64_t address;
  size_t width;  ///< In bytes: 1, 2 or 4, and 8 for an MSR.
};

uint64_t ReadRegister(Register where);
void WriteRegister(Register where, uint64_t value);

/// What CPUID is to answer for a leaf, given what the processor has answered.
platform::CpuidResult AmendCpuid(uint32_t leaf, platform::CpuidResult answer);

// The processor's own instructions, for the bindings.
uint64_t ReadRealRegister(Register where);
void WriteRealRegister(Register where, uint64_t value);

}  // namespace runtime
