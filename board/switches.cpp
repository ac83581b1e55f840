/*
 * Looks for a name in the board's list of switches.
 */
#include "board/switches.h"

#include "uefi/text.h"

namespace board {

bool SwitchedOn(std::string_view name) {
  // The spaces at both ends let whole names match at any place in the list, while "m2" does not
  // match "m2-pcie".
  const std::string names = " " + uefi::AsciiTextIn(kSwitches.Read().value_or({})) + " ";
  return names.find(" " + std::string(name) + " ") != std::string::npos;
}

}  // namespace board
