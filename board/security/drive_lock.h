#pragma once

// The ATA security feature set, which QEMU's disks lack. What a real drive keeps on its platters is
// kept in the board variable "DriveLock<port>".

#include <array>
#include <cstdint>

#include "uefi/base.h"

namespace board {

/// The SHA-256 of each password as the protocol passes it; zeros for none.
struct DriveLockState {
  using Digest = std::array<uint8_t, 32>;

  Digest user{};
  Digest master{};
};

/// Gives every SATA disk an `HddSecurityProtocol`. One with a user password starts out locked: it
/// refuses reads and writes, and its partitions are gone until it is connected again.
EFI_STATUS InstallDriveLocks();

}  // namespace board
