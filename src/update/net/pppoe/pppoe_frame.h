// The Ethernet frames of PPPoE (RFC 2516).
#pragma once

#include <optional>

#include "platform/pppoe_data.h"
#include "uefi/bytes.h"

namespace net {

using platform::MacAddress;

inline constexpr MacAddress kBroadcast = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

enum class EtherType : uint16_t { Discovery = 0x8863, Session = 0x8864 };

enum class PppoeCode : uint8_t {
  Session = 0x00,
  Padi = 0x09,  ///< Initiation.
  Pado = 0x07,  ///< Offer.
  Padr = 0x19,  ///< Request.
  Pads = 0x65,  ///< Session confirmation.
  Padt = 0xA7,  ///< Termination.
};

struct PppoeFrame {
  static constexpr uint8_t kVersionAndType = 0x11;

  MacAddress destination;
  MacAddress source;
  EtherType ether_type;
  PppoeCode code;
  uint16_t session_id;
  uefi::ByteView payload;

  /// Nothing for another version, or a payload longer than what was received.
  static std::optional<PppoeFrame> Parse(uefi::ByteView bytes);
  uefi::Bytes Serialize() const;

  /// Traces the header and the start of the payload, unless that may hold a password.
  void Trace(const char* prefix) const;
};

enum class PppoeTag : uint16_t {
  EndOfList = 0,
  ServiceName = 0x0101,
  AcName = 0x0102,
  HostUniq = 0x0103,
  AcCookie = 0x0104,
  ServiceNameError = 0x0201,
  AcSystemError = 0x0202,
  GenericError = 0x0203,
};

/// Appends a tag to the payload of a discovery frame, unless there is no room for it.
void AddPppoeTag(uefi::Bytes& tags, PppoeTag type, uefi::ByteView value);

/// The tags of a discovery frame that matter to a client.
struct DiscoveryTags {
  std::vector<uefi::ByteView> service_names;
  std::optional<uefi::ByteView> ac_name;
  std::optional<uefi::ByteView> ac_cookie;
  /// Only one of four bytes, as we send it.
  std::optional<uint32_t> host_uniq;
  /// Of a Host-Uniq that is not four bytes long.
  std::optional<size_t> host_uniq_length;
  std::optional<PppoeTag> error;

  /// Nothing unless the tags fill the payload exactly, or end with an empty End-Of-List.
  static std::optional<DiscoveryTags> Parse(uefi::ByteView payload);
};

}  // namespace net
