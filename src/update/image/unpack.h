// The decoders of compressed sections.
#pragma once

#include "uefi/pool.h"
#include "uefi/protocol/decompress.h"

namespace update {

/// How many bytes the decoders may still produce, so that a small file cannot keep them busy.
class UnpackBudget {
 public:
  static constexpr size_t kLargestSection = 64 << 20;

  /// False when `size` is more than one section may have, or more than is left.
  bool Spend(size_t size) {
    if (size > kLargestSection || size > left_) return false;
    left_ -= size;
    return true;
  }

  bool IsUsedUp() const { return left_ == 0; }
  void UseUp() { left_ = 0; }

 private:
  size_t left_ = 2 * kLargestSection;
};

uefi::Result<uefi::PoolBuffer> StandardDecompress(EFI_DECOMPRESS_PROTOCOL& decoder,
                                                  uefi::ByteView packed, UnpackBudget& budget);

/// `packed` starts with the 13-byte header that gives the properties and the unpacked size.
uefi::Result<uefi::PoolBuffer> LzmaDecompress(uefi::ByteView packed, UnpackBudget& budget);

}  // namespace update
