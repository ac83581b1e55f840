// The timings that the processor's memory controllers are running with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/hardware_monitor.h"

namespace gui {

enum class MemoryChannel : uint8_t { A, B };

/// Whether the controllers of that platform have a field for the row with that prompt.
bool HasMemoryControllerField(platform::PlatformType type, uint16_t prompt);

/// The register field of the row with that prompt; nothing for a row without one (a coded
/// resistance among them), a channel without memory or a controller that does not answer.
std::optional<uint32_t> ReadMemoryControllerField(platform::PlatformType type, uint16_t prompt,
                                                  MemoryChannel channel);

/// The field in five characters; empty for a channel without memory or a controller that does not
/// answer.
std::u16string FormatMemoryControllerField(platform::PlatformType type, uint16_t prompt,
                                           MemoryChannel channel);

}  // namespace gui
