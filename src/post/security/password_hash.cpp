#include "post/security/password_hash.h"

#include <sha2.h>

#include <algorithm>

#include "platform/hardware.h"
#include "uefi/handle.h"
#include "uefi/protocol/rng.h"

namespace post {
namespace {

/// A SHA-256 in progress. It may have taken in a secret, so it wipes itself.
class Sha256 {
 public:
  Sha256() { SHA256Init(&context_); }
  Sha256(const Sha256&) = default;
  ~Sha256() { uefi::Wipe(uefi::MutableBytesOf(context_)); }

  Sha256& Add(uefi::ByteView bytes) {
    if (!bytes.empty()) SHA256Update(&context_, bytes.data(), bytes.size());
    return *this;
  }

  PasswordHash Finish() {
    PasswordHash digest;
    SHA256Final(digest.data(), &context_);
    return digest;
  }

 private:
  SHA2_CTX context_;
};

class Hmac {
 public:
  explicit Hmac(uefi::ByteView key) {
    constexpr uint8_t kInnerPad = 0x36;
    constexpr uint8_t kOuterPad = 0x5C;
    std::array<uint8_t, SHA256_BLOCK_LENGTH> block{};
    if (key.size() > block.size()) {
      const PasswordHash digest = Sha256().Add(key).Finish();
      std::copy(digest.begin(), digest.end(), block.begin());
    } else {
      std::copy(key.begin(), key.end(), block.begin());
    }
    for (uint8_t& byte : block) byte ^= kInnerPad;
    inner_.Add(block);
    for (uint8_t& byte : block) byte ^= kInnerPad ^ kOuterPad;
    outer_.Add(block);
    uefi::Wipe(block);
  }

  PasswordHash Of(uefi::ByteView message) const {
    return Sha256(outer_).Add(Sha256(inner_).Add(message).Finish()).Finish();
  }

 private:
  Sha256 inner_;
  Sha256 outer_;
};

}  // namespace

PasswordHash Pbkdf2Sha256(uefi::ByteView password, uefi::ByteView salt, uint32_t iterations) {
  constexpr uint32_t kFirstBlock = 1;
  uefi::Bytes first_message = uefi::ToBytes(salt);
  uefi::AppendBigEndian(first_message, kFirstBlock, sizeof(kFirstBlock));

  const Hmac hmac(password);
  PasswordHash link = hmac.Of(first_message);
  PasswordHash key = link;
  for (uint32_t round = 1; round < iterations; ++round) {
    link = hmac.Of(link);
    for (size_t i = 0; i < key.size(); ++i) key[i] ^= link[i];
  }
  return key;
}

PasswordSalt MakePasswordSalt() {
  // Not every firmware has a random-number driver; the clocks alone still make a salt unique.
  static PasswordHash pool;
  PasswordHash random{};
  if (auto* rng = uefi::Locate<EFI_RNG_PROTOCOL>())
    rng->GetRNG(rng, nullptr, random.size(), random.data());
  EFI_TIME now{};
  gRT->GetTime(&now, nullptr);
  const uint64_t cycles = platform::ReadTimeStampCounter();

  do {
    pool =
        Sha256().Add(pool).Add(random).Add(uefi::BytesOf(now)).Add(uefi::BytesOf(cycles)).Finish();
  } while (pool.front() == 0);

  PasswordSalt salt;
  std::copy_n(pool.begin(), salt.size(), salt.begin());
  return salt;
}

}  // namespace post
