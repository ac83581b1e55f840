// The only way from our code to the machine, other than the system table.
//
// These functions are bound at link time: to the real instructions in the deliverable drivers, to
// chip models in the sandbox, and to a mixture of both on the reference board.
#pragma once

#include <cstdint>

namespace platform {

uint8_t ReadPort8(uint16_t port);
uint16_t ReadPort16(uint16_t port);
uint32_t ReadPort32(uint16_t port);
void WritePort8(uint16_t port, uint8_t value);
void WritePort16(uint16_t port, uint16_t value);
void WritePort32(uint16_t port, uint32_t value);

uint8_t ReadMmio8(uint64_t address);
uint16_t ReadMmio16(uint64_t address);
uint32_t ReadMmio32(uint64_t address);
void WriteMmio8(uint64_t address, uint8_t value);
void WriteMmio16(uint64_t address, uint16_t value);
void WriteMmio32(uint64_t address, uint32_t value);

struct CpuidResult {
  uint32_t eax;
  uint32_t ebx;
  uint32_t ecx;
  uint32_t edx;
};
CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf = 0);

uint64_t ReadMsr(uint32_t index);
void WriteMsr(uint32_t index, uint64_t value);

uint64_t ReadTimeStampCounter();

}  // namespace platform
