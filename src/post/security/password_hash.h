#pragma once

#include <array>
#include <cstdint>

#include "uefi/bytes.h"

namespace post {

using PasswordSalt = std::array<uint8_t, 8>;
using PasswordHash = std::array<uint8_t, 32>;

/// The first block of PBKDF2 (RFC 8018) with HMAC-SHA-256.
PasswordHash Pbkdf2Sha256(uefi::ByteView password, uefi::ByteView salt, uint32_t iterations);

/// A salt that no earlier call gave. Its first byte is not 0.
PasswordSalt MakePasswordSalt();

}  // namespace post
