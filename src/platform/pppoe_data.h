#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "uefi/guid.h"

namespace platform {

using MacAddress = std::array<uint8_t, 6>;

/// The PPPoE session that the internet update has opened. While it is valid, a driver of the board
/// must carry the card's IPv4 packets inside that session.
struct TarnPppoeData {
  static constexpr EFI_GUID kGuid = "A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4"_guid;

  uint8_t valid;
  MacAddress ClientAddress;
  MacAddress ServerAddress;
  uint8_t reserved;
  uint16_t ether_type;  ///< Little-endian.
  uint8_t version_and_type;
  uint8_t code;
  std::array<uint8_t, 2> session_id;  ///< In network order.
  uint16_t ppp_protocol;              ///< Little-endian.
};
static_assert(sizeof(TarnPppoeData) == 22);
static_assert(offsetof(TarnPppoeData, ether_type) == 14);
static_assert(offsetof(TarnPppoeData, session_id) == 18);

}  // namespace platform
