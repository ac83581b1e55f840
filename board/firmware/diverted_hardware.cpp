// The hardware binding of the drivers in board.fd: a model answers for the registers that it has
// claimed, and QEMU for all others.

#include "board/chips.h"
#include "uefi/handle.h"

namespace runtime {
namespace {

board::Chip* ModelOf(Register where) {
  static const board::ChipModelProtocol* models = nullptr;
  if (!models) models = uefi::Locate<board::ChipModelProtocol>();
  return models ? models->Find(where) : nullptr;
}

}  // namespace

uint64_t ReadRegister(Register where) {
  board::Chip* model = ModelOf(where);
  return model ? model->Read(where) : ReadRealRegister(where);
}

void WriteRegister(Register where, uint64_t value) {
  board::Chip* model = ModelOf(where);
  model ? model->Write(where, value) : WriteRealRegister(where, value);
}

/// QEMU's processors name no package, and the board's socket takes the desktop one.
platform::CpuidResult AmendCpuid(uint32_t leaf, platform::CpuidResult answer) {
  constexpr uint32_t kExtendedInfoLeaf = 0x80000001;
  constexpr uint32_t kDesktopPackage = 2 << 28;
  if (leaf == kExtendedInfoLeaf) answer.ebx |= kDesktopPackage;
  return answer;
}

}  // namespace runtime
