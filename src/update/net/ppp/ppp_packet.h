// The packets of PPP's control protocols (RFC 1661).
#pragma once

#include <optional>

#include "uefi/bytes.h"

namespace net {

enum class PppProtocol : uint16_t {
  Ipv4 = 0x0021,
  Ipcp = 0x8021,
  Lcp = 0xC021,
  Pap = 0xC023,
  Chap = 0xC223,
};

/// The codes of LCP and IPCP.
namespace code {
enum : uint8_t {
  kConfigureRequest = 1,
  kConfigureAck,
  kConfigureNak,
  kConfigureReject,
  kTerminateRequest,
  kTerminateAck,
  kCodeReject,
  kProtocolReject,
  kEchoRequest,
  kEchoReply,
  kDiscardRequest,
};
}  // namespace code

/// What a PPPoE session can carry behind the protocol field.
inline constexpr uint16_t kPppoeMru = 1492;

struct PppPacket {
  static constexpr size_t kHeaderSize = 4;

  uint8_t code;
  uint8_t identifier;
  uefi::ByteView data;

  /// Nothing when the length field does not fit the bytes. Padding is left out.
  static std::optional<PppPacket> Parse(uefi::ByteView bytes);
  uefi::Bytes Serialize() const;
};

struct PppOption {
  static constexpr size_t kHeaderSize = 2;

  uint8_t type;
  uefi::ByteView value;

  void AppendTo(uefi::Bytes& options) const;
};

/// Nothing when an option is shorter than its header or runs beyond the data.
std::optional<std::vector<PppOption>> ParseOptions(uefi::ByteView data);

/// Appends an option whose value is a number of `width` bytes in network order.
void AppendNumberOption(uefi::Bytes& options, uint8_t type, uint32_t number, size_t width);

}  // namespace net
