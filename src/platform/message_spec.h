#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/base.h"

namespace platform {

/// A confirmation or a notice, as string identifiers. Other drivers pass it to the variable-buffer
/// protocol, so its layout is fixed, padding and all.
struct MessageSpec {  // NOLINT(clang-analyzer-optin.performance.Padding)
  /// The `strings` that stand for the setup browser's own package list.
  static constexpr uint64_t kOwnStrings = ~uint64_t{0};

  uint16_t reserved = 0;
  /// 0 for no title.
  EFI_STRING_ID title = 0;
  uint64_t strings = kOwnStrings;
  EFI_STRING_ID text = 0;

  EFI_HII_HANDLE handle() const { return reinterpret_cast<EFI_HII_HANDLE>(strings); }
};
static_assert(offsetof(MessageSpec, title) == 2 && offsetof(MessageSpec, strings) == 8);
static_assert(offsetof(MessageSpec, text) == 16 && sizeof(MessageSpec) == 24);

}  // namespace platform
