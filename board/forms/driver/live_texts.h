#pragma once

// The strings of the board's forms whose texts are facts about this machine.

#include <cstdint>
#include <string>

namespace board {

/// Gives one of the board's strings a new text, the same in every language.
void SetText(uint16_t id, const std::u16string& text);

/// Fills in the BIOS, processor, memory and monitor rows.
void ShowSystemInformation();

/// Reads the sensor of the monitor row with that prompt again, if there is such a row.
void RefreshReading(uint16_t prompt);

}  // namespace board
