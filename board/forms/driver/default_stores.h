#pragma once

// The images of `StdDefaults` and `MfgDefaults`. tools/setup_data generates their definitions from
// the board's forms.

#include "uefi/bytes.h"

namespace board {

uefi::ByteView StandardDefaultsImage();
uefi::ByteView ManufacturingDefaultsImage();

}  // namespace board
