// The sandbox's side of platform/hardware.h. Registers belong to the board's chip models; those
// that no model claims read as 0 and ignore writes.
#pragma once

#include <map>
#include <string>

#include "platform/hardware.h"

namespace sandbox {

/// What CPUID answers, by leaf. It starts out as a processor of family 0x17, model 0x71.
std::map<uint32_t, platform::CpuidResult>& CpuidLeaves();

/// Sets the signature, in the basic and in the extended leaf.
void SetProcessorSignature(uint32_t signature);

/// Everything that has been written to the board's log port. With SANDBOX_LOG set in the
/// environment it is printed as well.
const std::string& SerialLog();

}  // namespace sandbox
