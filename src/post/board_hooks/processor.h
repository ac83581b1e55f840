#pragma once

// What the board's hook members need to know and do about the processor.

#include <cstdint>

namespace post {

/// Family and model bits of the processors that the board's socket takes.
enum class CpuSignature : uint32_t {
  Generation1 = 0x00660F00,
  Generation2 = 0x00800F00,
  Generation3 = 0x00810F00,
  Generation4 = 0x00820F00,
  Generation5 = 0x00870F00,
};

inline constexpr uint8_t kUnknownCpuGeneration = 0xFF;

/// 1 to 5, or `kUnknownCpuGeneration`.
uint8_t GetCpuGeneration();

/// Opens the legacy region from 0xE0000 for writing, or puts back what opening it changed.
void SetFixedMtrrsWritable(bool writable);

/// Keeps a copy of setup's value of the processor maker's `OlmSetup` on that processor.
void CacheOlmSetupOn(CpuSignature signature);

/// Members of `HOOK_SETUP_DATA_READY`, one for each processor that has the variable.
template <CpuSignature kSignature>
void CacheOlmSetup() {
  CacheOlmSetupOn(kSignature);
}

/// Member of `HOOK_SETUP_EXIT_RESET`: reads `OlmSetup` on the newest processor.
void OlmSetupProbe();

}  // namespace post
