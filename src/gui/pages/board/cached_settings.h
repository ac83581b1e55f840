#pragma once

#include "platform/variable_buffer.h"
#include "uefi/handle.h"

namespace gui {

/// The unsaved value of one of the board's variables, to be used at once: what is written there is
/// saved with the other settings. Null when the variable is missing or too short.
template <typename Settings>
Settings* CachedSettings() {
  static_assert(alignof(Settings) == 1);
  auto* buffers = uefi::Locate<platform::VariableBufferProtocol>();
  void* data = nullptr;
  uint64_t size = 0;
  if (!buffers ||
      EFI_ERROR(buffers->FindVariableBuffer(Settings::kName, &Settings::kGuid, &data, &size)))
    return nullptr;
  return size >= sizeof(Settings) ? static_cast<Settings*>(data) : nullptr;
}

}  // namespace gui
