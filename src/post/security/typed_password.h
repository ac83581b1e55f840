#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "uefi/bytes.h"

namespace post {

/// A password in the clear. It stays out of the pool and wipes itself.
class TypedPassword {
 public:
  static constexpr size_t kCapacity = 64;

  TypedPassword() = default;
  /// Keeps the first `kCapacity` characters.
  explicit TypedPassword(std::u16string_view text) { text.copy(characters_.data(), kCapacity); }
  TypedPassword(const TypedPassword&) = delete;
  TypedPassword& operator=(const TypedPassword&) = delete;
  ~TypedPassword() { Clear(); }

  std::u16string_view text() const { return characters_.data(); }
  /// The room for the text; a terminator always follows.
  std::span<char16_t> characters() { return std::span(characters_).first(kCapacity); }
  void Clear() { uefi::Wipe(uefi::MutableBytesOf(characters_)); }

 private:
  std::array<char16_t, kCapacity + 1> characters_{};
};

}  // namespace post
