#include "platform/setup_variable.h"

namespace platform {

std::optional<SetupVariable> ReadSetupVariable() {
  return SetupVariable::kVariable.ReadExactly<SetupVariable>();
}

std::optional<SIBoardItemControl> ReadBoardItemControl() {
  return SIBoardItemControl::kVariable.ReadExactly<SIBoardItemControl>();
}

}  // namespace platform
