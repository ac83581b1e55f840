#pragma once

#include "platform/variable_buffer.h"
#include "uefi/handle.h"
#include "uefi/variable.h"

namespace post {

/// Setup's unsaved value of a variable, to read or to change in place. Null outside setup, and when
/// the value is missing or too short.
template <typename T>
T* FindUnsavedValue(const uefi::Variable& variable) {
  static_assert(alignof(T) == 1);
  auto* buffers = uefi::Locate<platform::VariableBufferProtocol>();
  void* data = nullptr;
  uint64_t size = 0;
  if (!buffers ||
      EFI_ERROR(buffers->FindVariableBuffer(variable.name, &variable.vendor, &data, &size))) {
    return nullptr;
  }
  return size >= sizeof(T) ? static_cast<T*>(data) : nullptr;
}

}  // namespace post
