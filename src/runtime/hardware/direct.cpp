// The hardware binding of the deliverable drivers: every access is the real instruction.

#include "runtime/hardware/registers.h"

namespace runtime {

uint64_t ReadRegister(Register where) { return ReadRealRegister(where); }

void WriteRegister(Register where, uint64_t value) { WriteRealRegister(where, value); }

platform::CpuidResult AmendCpuid(uint32_t, platform::CpuidResult answer) { return answer; }

}  // namespace runtime
