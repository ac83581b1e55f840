#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

/// Facts of one firmware build, as opposed to choices of its user. Every text is a literal, so
/// `data()` is terminated.
struct BuildSettings {
  std::string_view board_name;     ///< As shown to the user.
  std::string_view update_model;   ///< As the update server's index files are named.
  std::string_view version_major;  ///< Two digits.
  std::string_view version_minor;  ///< Two digits.
  std::string_view build_date;     ///< MM/DD/YYYY.

  std::string_view private_update_host;      ///< Serves the index folder "/SK9/private/".
  std::string_view public_update_host;       ///< Serves the index folder "/Z2/".
  std::array<uint8_t, 4> FallbackDnsServer;  ///< Asked when the network's own does not answer.

  std::u16string_view FlashLockPassword;  ///< Locks the console input while the flash is written.

  /// PBKDF2 rounds of the stored setup passwords. Changing it invalidates the stored ones.
  uint32_t password_iterations;

  /// SHA-256 digests of the certificates that count as the platform's factory keys.
  std::array<std::array<uint8_t, 32>, 2> factory_key_digests;

  /// The version as one decimal number: "18" and "04" give 1804.
  constexpr uint32_t VersionNumber() const {
    uint32_t number = 0;
    for (std::string_view part : {version_major, version_minor}) {
      for (char digit : part) number = number * 10 + static_cast<uint32_t>(digit - '0');
    }
    return number;
  }
};

/// Defined in driver/build_settings.cpp.
extern const BuildSettings kBuildSettings;

}  // namespace platform
