// What the memory controller and the voltage sensors report, for the rows that set those things.
// A row is known by the string identifier of its prompt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gui {

/// No platform has the third and fourth channel, nor anything to put in `Spare`.
enum class MemoryItem : uint8_t { ChannelA, ChannelB, ChannelC, ChannelD, Spare, Voltage = 255 };

/// The last item that the row has: `ChannelB` for a timing, which has one for each channel, or
/// `Voltage`. Nothing for any other row.
std::optional<MemoryItem> QueryMemoryItemState(uint16_t prompt);

std::u16string GetMemoryItemText(uint16_t prompt, MemoryItem item);

}  // namespace gui
