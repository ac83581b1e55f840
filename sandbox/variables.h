#pragma once

#include <string>

#include "sandbox/fault.h"
#include "uefi/base.h"
#include "uefi/bytes.h"

namespace sandbox {

struct StoredVariable {
  std::u16string name;
  EFI_GUID vendor;
  uint32_t attributes;
  uefi::Bytes value;

  friend bool operator==(const StoredVariable&, const StoredVariable&) = default;
};

/// The variable store itself, in the order of creation. Changing it here passes by every check.
std::vector<StoredVariable>& Variables();

/// The names that `SetVariable` has written or deleted, in order.
std::vector<std::u16string>& VariableWrites();

struct VariableName {
  std::u16string name;
  EFI_GUID vendor;
};

/// Every variable that `GetVariable` has been asked for, found or not, once, in order.
const std::vector<VariableName>& VariablesRead();

/// Empties both lists, for a machine that lasts from one fuzzed input to the next: they would grow
/// with every input, and each name read would be compared with all those before it.
void ForgetVariableAccesses();

/// Fails `SetVariable` with EFI_DEVICE_ERROR.
inline Fault variable_write_fault;

/// Makes every write to variables of this name fail with EFI_WRITE_PROTECTED.
void LockVariable(std::u16string name);
void UnlockVariable(const std::u16string& name);

}  // namespace sandbox
