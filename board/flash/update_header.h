// The header of the board's update files, which tools/image/update.py writes.
#pragma once

#include <array>
#include <cstddef>

#include "platform/flash_update.h"

namespace board {

/// Which firmware an image is. The texts are terminated.
struct FirmwareIdentity {
  std::array<char, 32> model;
  std::array<char, 4> version_major;
  std::array<char, 4> version_minor;
  std::array<char, 12> build_date;
};

struct UpdateHeader {
  platform::UpdateCapsuleHeader common;
  uint8_t reserved[2];
  FirmwareIdentity identity;
  /// SHA-256 of the fields above, followed by the firmware image.
  std::array<uint8_t, 32> digest;
};
static_assert(offsetof(UpdateHeader, identity) == 32);
static_assert(offsetof(UpdateHeader, digest) == 84);

}  // namespace board
