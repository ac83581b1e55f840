// Turning Ethernet frames into those of a PPPoE session, and back.
#pragma once

#include <optional>

#include "platform/pppoe_data.h"
#include "uefi/bytes.h"

namespace board {

inline constexpr uint16_t kEtherTypeIpv4 = 0x0800;
inline constexpr uint16_t kEtherTypeArp = 0x0806;

struct EthernetHeader {
  platform::MacAddress destination;
  platform::MacAddress source;
  uint16_t big_endian_type;

  uint16_t type() const { return __builtin_bswap16(big_endian_type); }
};
static_assert(sizeof(EthernetHeader) == 14);

/// The session's frame for an IPv4 packet. A TCP SYN has its segment size lowered to what fits.
uefi::Bytes WrapPacket(const platform::TarnPppoeData& session, uefi::ByteView packet);

/// The plain Ethernet frame for the IPv4 packet in a frame of the session. Nothing for other
/// frames.
std::optional<uefi::Bytes> UnwrapFrame(const platform::TarnPppoeData& session,
                                       uefi::ByteView frame);

/// The frame that answers an ARP request: in a session, every address is the concentrator's.
std::optional<uefi::Bytes> AnswerArp(const platform::TarnPppoeData& session,
                                     uefi::ByteView request);

}  // namespace board
