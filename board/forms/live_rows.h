#pragma once

// The rows that the forms show and the driver keeps up to date.

#include <cstdint>

#include "strings/board.h"

namespace board {

struct MemorySlotTexts {
  uint16_t name;
  uint16_t module;
  uint16_t size_and_speed;
};

inline constexpr MemorySlotTexts kMemorySlotTexts[] = {
    {str::DimmA1, str::DimmA1Module, str::DimmA1Size},
    {str::DimmA2, str::DimmA2Module, str::DimmA2Size},
    {str::DimmB1, str::DimmB1Module, str::DimmB1Size},
    {str::DimmB2, str::DimmB2Module, str::DimmB2Size},
};

}  // namespace board
