#include "sandbox/hardware.h"

#include <cstdio>
#include <cstdlib>

#include "board/chips.h"
#include "board/log.h"
#include "sandbox/clock.h"
#include "sandbox/machine.h"

namespace sandbox {
namespace {

using runtime::Register;

constexpr uint32_t kSignatureLeaf = 1;
constexpr uint32_t kExtendedSignatureLeaf = 0x80000001;
constexpr uint32_t kDefaultSignature = 0x870F10;
constexpr uint16_t kLineStatusPort = board::kLogPort + 5;
constexpr uint8_t kTransmitterEmpty = 0x20;
/// The time-stamp counter runs at 1 GHz.
constexpr uint64_t kCyclesPerTick = 100;

struct Hardware {
  std::map<uint32_t, platform::CpuidResult> leaves = {
      {kSignatureLeaf, {kDefaultSignature, 0, 0, 0}},
      {kExtendedSignatureLeaf, {kDefaultSignature, 0, 0, 0}}};
  std::string serial_log;
};

bool IsPort(Register where, uint16_t port) {
  return where.space == runtime::RegisterSpace::Port && where.address == port;
}

uint64_t Read(Register where) {
  if (board::Chip* chip = board::FindChip(where)) return chip->Read(where);
  return IsPort(where, kLineStatusPort) ? kTransmitterEmpty : 0;
}

void Write(Register where, uint64_t value) {
  if (board::Chip* chip = board::FindChip(where)) return chip->Write(where, value);
  if (!IsPort(where, board::kLogPort)) return;
  static const bool echo = std::getenv("SANDBOX_LOG") != nullptr;
  The<Hardware>().serial_log += static_cast<char>(value);
  if (echo) std::fputc(static_cast<int>(value), stderr);
}

}  // namespace

std::map<uint32_t, platform::CpuidResult>& CpuidLeaves() { return The<Hardware>().leaves; }

void SetProcessorSignature(uint32_t signature) {
  CpuidLeaves()[kSignatureLeaf].eax = signature;
  CpuidLeaves()[kExtendedSignatureLeaf].eax = signature;
}

const std::string& SerialLog() { return The<Hardware>().serial_log; }

}  // namespace sandbox

namespace platform {

using sandbox::Read;
using sandbox::Write;
using enum runtime::RegisterSpace;

uint8_t ReadPort8(uint16_t port) { return Read({Port, port, 1}); }
uint16_t ReadPort16(uint16_t port) { return Read({Port, port, 2}); }
uint32_t ReadPort32(uint16_t port) { return Read({Port, port, 4}); }
void WritePort8(uint16_t port, uint8_t value) { Write({Port, port, 1}, value); }
void WritePort16(uint16_t port, uint16_t value) { Write({Port, port, 2}, value); }
void WritePort32(uint16_t port, uint32_t value) { Write({Port, port, 4}, value); }

uint8_t ReadMmio8(uint64_t address) { return Read({Memory, address, 1}); }
uint16_t ReadMmio16(uint64_t address) { return Read({Memory, address, 2}); }
uint32_t ReadMmio32(uint64_t address) { return Read({Memory, address, 4}); }
void WriteMmio8(uint64_t address, uint8_t value) { Write({Memory, address, 1}, value); }
void WriteMmio16(uint64_t address, uint16_t value) { Write({Memory, address, 2}, value); }
void WriteMmio32(uint64_t address, uint32_t value) { Write({Memory, address, 4}, value); }

uint64_t ReadMsr(uint32_t index) { return Read({Msr, index, 8}); }
void WriteMsr(uint32_t index, uint64_t value) { Write({Msr, index, 8}, value); }

CpuidResult Cpuid(uint32_t leaf, uint32_t) { return sandbox::CpuidLeaves()[leaf]; }

/// Reading takes a moment, so that a loop which only watches the counter comes to an end.
uint64_t ReadTimeStampCounter() {
  sandbox::AdvanceClock({1});
  return sandbox::Now().ticks * sandbox::kCyclesPerTick;
}

}  // namespace platform
