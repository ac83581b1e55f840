#pragma once

#include "uefi/base.h"

namespace engine {

/// Installs `platform::VariableBufferProtocol` unless it is there, and signals that it is ready.
EFI_STATUS InstallVariableBufferProtocol();

}  // namespace engine
