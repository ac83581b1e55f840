#pragma once

#include <string>

#include "uefi/pool.h"

namespace net {

struct UnzippedFile {
  static constexpr size_t kMaxNameLength = 127;

  /// The last component of the entry's name, so never a path.
  std::u16string name;
  uefi::PoolBuffer content;
};

/// Inflates the first entry of a ZIP archive. Any damage gives EFI_CRC_ERROR, and so does an entry
/// that is empty, has no usable name or is not packed with deflate.
uefi::Result<UnzippedFile> UnzipRom(uefi::ByteView archive);

}  // namespace net
