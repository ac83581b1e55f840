#include "platform/hardware.h"

#include "runtime/hardware/registers.h"

namespace platform {

using runtime::ReadRegister;
using runtime::WriteRegister;
using enum runtime::RegisterSpace;

uint8_t ReadPort8(uint16_t port) { return ReadRegister({Port, port, 1}); }
uint16_t ReadPort16(uint16_t port) { return ReadRegister({Port, port, 2}); }
uint32_t ReadPort32(uint16_t port) { return ReadRegister({Port, port, 4}); }
void WritePort8(uint16_t port, uint8_t value) { WriteRegister({Port, port, 1}, value); }
void WritePort16(uint16_t port, uint16_t value) { WriteRegister({Port, port, 2}, value); }
void WritePort32(uint16_t port, uint32_t value) { WriteRegister({Port, port, 4}, value); }

uint8_t ReadMmio8(uint64_t address) { return ReadRegister({Memory, address, 1}); }
uint16_t ReadMmio16(uint64_t address) { return ReadRegister({Memory, address, 2}); }
uint32_t ReadMmio32(uint64_t address) { return ReadRegister({Memory, address, 4}); }
void WriteMmio8(uint64_t address, uint8_t value) { WriteRegister({Memory, address, 1}, value); }
void WriteMmio16(uint64_t address, uint16_t value) { WriteRegister({Memory, address, 2}, value); }
void WriteMmio32(uint64_t address, uint32_t value) { WriteRegister({Memory, address, 4}, value); }

uint64_t ReadMsr(uint32_t index) { return ReadRegister({Msr, index, 8}); }
void WriteMsr(uint32_t index, uint64_t value) { WriteRegister({Msr, index, 8}, value); }

CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf) {
  CpuidResult result;
  asm volatile("cpuid"
               : "=a"(result.eax), "=b"(result.ebx), "=c"(result.ecx), "=d"(result.edx)
               : "a"(leaf), "c"(subleaf));
  return runtime::AmendCpuid(leaf, result);
}

uint64_t ReadTimeStampCounter() { return __builtin_ia32_rdtsc(); }

}  // namespace platform
