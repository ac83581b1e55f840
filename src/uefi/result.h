#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "uefi/status.h"

namespace uefi {

/// The error side of a Result: `return uefi::Error{EFI_NOT_FOUND};`.
struct Error {
  EFI_STATUS status;
};

/// A value, or the status that says why there is none.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(const T& value) : value_(value) {}
  Result(T&& value) : value_(std::move(value)) {}
  Result(Error error) : status_(error.status) {}

  explicit operator bool() const { return value_.has_value(); }
  EFI_STATUS status() const { return status_; }
  /// For passing the failure on as a Result of another type.
  Error error() const { return {status_}; }

  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return *std::move(value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

  T value_or(T fallback) const& { return value_ ? *value_ : std::move(fallback); }
  T value_or(T fallback) && { return value_ ? *std::move(value_) : std::move(fallback); }

 private:
  std::optional<T> value_;
  EFI_STATUS status_ = EFI_SUCCESS;
};

}  // namespace uefi
