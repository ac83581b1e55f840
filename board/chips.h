// Models of the chips that QEMU lacks. A model attaches to a range of registers; from then on
// every driver's access to them through platform/hardware.h reaches the model, on both targets.
#pragma once

#include "runtime/hardware/registers.h"
#include "uefi/base.h"

namespace board {

using runtime::Register;
using runtime::RegisterSpace;

class Chip {
 public:
  virtual uint64_t Read(Register where) = 0;
  virtual void Write(Register where, uint64_t value) = 0;

 protected:
  ~Chip() = default;
};

/// Gives `count` addresses from `first` to `chip` for the rest of the boot. Where ranges overlap,
/// the latest holds.
void AttachChip(Chip& chip, RegisterSpace space, uint64_t first, uint64_t count = 1);

/// The model that owns a register, or null.
Chip* FindChip(Register where);

/// How the bindings in the other drivers of the flash image reach the models. The board's entry
/// installs it, so dependency expressions also use it to wait for the board.
struct ChipModelProtocol {
  static constexpr EFI_GUID kGuid = "B3E1F6A2-7C54-4D09-8A6B-15D2C9E4F780"_guid;

  Chip* (*Find)(Register where);
};

}  // namespace board
