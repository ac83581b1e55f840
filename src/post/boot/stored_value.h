#pragma once

// Helpers for a save that tries every write and still tells whether a change was lost.

#include <algorithm>

#include "uefi/variable.h"

namespace post {

class FirstFailure {
 public:
  void Note(EFI_STATUS status) {
    if (!failed() && EFI_ERROR(status)) status_ = status;
  }
  bool failed() const { return EFI_ERROR(status_); }
  EFI_STATUS status() const { return status_; }

 private:
  EFI_STATUS status_ = EFI_SUCCESS;
};

/// Writes a variable, or deletes it for an empty value. A failed write does not count when the
/// variable has that value anyway.
inline EFI_STATUS StoreValue(const uefi::Variable& variable, uefi::ByteView value) {
  const EFI_STATUS status = value.empty() ? variable.Delete() : variable.Write(value);
  if (!EFI_ERROR(status)) return status;
  const auto stored = variable.Read();
  const bool unchanged =
      stored ? std::equal(value.begin(), value.end(), stored->begin(), stored->end())
             : value.empty() && stored.status() == EFI_NOT_FOUND;
  return unchanged ? EFI_SUCCESS : status;
}

}  // namespace post
