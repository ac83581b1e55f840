#pragma once

// The strings of the board's forms whose texts are facts about this machine.

#include <cstdint>
#include <string>
#include <vector>

#include "uefi/string_package.h"

namespace board {

/// New texts for the board's strings, each the same in every language.
using Texts = std::vector<uefi::StringText>;

/// Gives one of the board's strings a new text, the same in every language.
void SetText(uint16_t id, const std::u16string& text);

/// Gives several at once, which costs hardly more than one.
void SetTexts(const Texts& texts);

/// The texts of the BIOS, processor, memory and monitor rows.
void AddSystemInformation(Texts& texts);

/// Reads the sensor of the monitor row with that prompt again, if there is such a row.
void RefreshReading(uint16_t prompt);

}  // namespace board
