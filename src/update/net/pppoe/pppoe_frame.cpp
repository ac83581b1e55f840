#include "update/net/pppoe/pppoe_frame.h"

#include <algorithm>

#include "uefi/byte_reader.h"
#include "update/net/ppp/ppp_packet.h"
#include "update/net/traced.h"

namespace net {
namespace {

constexpr size_t kTagHeaderSize = 4;
constexpr size_t kRoomForTags = 62;
constexpr size_t kTracedBytes = 30;

/// True of PAP, and of the rejections that may quote a PAP packet.
bool MayHoldPassword(uefi::ByteView session_payload) {
  uefi::ByteReader reader(session_payload);
  const PppProtocol protocol{reader.BigU16()};
  const uint8_t packet_code = reader.U8();
  return protocol == PppProtocol::Pap || packet_code == code::kCodeReject ||
         packet_code == code::kProtocolReject;
}

}  // namespace

std::optional<PppoeFrame> PppoeFrame::Parse(uefi::ByteView bytes) {
  uefi::ByteReader reader(bytes);
  PppoeFrame frame{};
  frame.destination = reader.Read<MacAddress>();
  frame.source = reader.Read<MacAddress>();
  frame.ether_type = EtherType{reader.BigU16()};
  const uint8_t version_and_type = reader.U8();
  frame.code = PppoeCode{reader.U8()};
  frame.session_id = reader.BigU16();
  const uint16_t length = reader.BigU16();
  if (!reader.ok()) {
    uefi::Trace("Receive Discovery Packet Size Error");
    return std::nullopt;
  }
  if (version_and_type != kVersionAndType) {
    uefi::Trace("Wrong Type: 0x%x", version_and_type);
    return std::nullopt;
  }
  frame.payload = reader.Take(length);
  if (!reader.ok()) {
    uefi::Trace("Wrong Length: %d", length);
    return std::nullopt;
  }
  return frame;
}

uefi::Bytes PppoeFrame::Serialize() const {
  uefi::Bytes bytes = uefi::ToBytes(destination);
  uefi::Append(bytes, source);
  uefi::AppendBigEndian(bytes, static_cast<uint16_t>(ether_type), 2);
  bytes.push_back(kVersionAndType);
  bytes.push_back(static_cast<uint8_t>(code));
  uefi::AppendBigEndian(bytes, session_id, 2);
  uefi::AppendBigEndian(bytes, payload.size(), 2);
  uefi::Append(bytes, payload);
  return bytes;
}

void PppoeFrame::Trace(const char* prefix) const {
  uefi::Trace("%a: Protocol Type=%x, VersionType=%x, code=%02x, Session ID=%04x, Length=%04x",
              prefix, ether_type, kVersionAndType, code, session_id, payload.size());
  if (payload.empty() || (ether_type == EtherType::Session && MayHoldPassword(payload))) return;
  uefi::TraceText(HexBytes(payload.first(std::min(payload.size(), kTracedBytes))).c_str());
}

void AddPppoeTag(uefi::Bytes& tags, PppoeTag type, uefi::ByteView value) {
  if (tags.size() + kTagHeaderSize + value.size() > kRoomForTags) return;
  uefi::AppendBigEndian(tags, static_cast<uint16_t>(type), 2);
  uefi::AppendBigEndian(tags, value.size(), 2);
  uefi::Append(tags, value);
}

std::optional<DiscoveryTags> DiscoveryTags::Parse(uefi::ByteView payload) {
  DiscoveryTags tags;
  uefi::ByteReader reader(payload);
  while (!reader.AtEnd()) {
    const PppoeTag type{reader.BigU16()};
    const uefi::ByteView value = reader.Take(reader.BigU16());
    if (!reader.ok()) return std::nullopt;
    switch (type) {
      case PppoeTag::EndOfList:
        if (!value.empty()) return std::nullopt;
        return tags;
      case PppoeTag::ServiceName: tags.service_names.push_back(value); break;
      case PppoeTag::AcName: tags.ac_name = value; break;
      case PppoeTag::AcCookie: tags.ac_cookie = value; break;
      case PppoeTag::HostUniq:
        if (value.size() == sizeof(uint32_t)) {
          tags.host_uniq = uefi::ReadAt<uint32_t>(value);
        } else {
          tags.host_uniq_length = value.size();
        }
        break;
      case PppoeTag::ServiceNameError:
      case PppoeTag::AcSystemError:
      case PppoeTag::GenericError: tags.error = type; break;
    }
  }
  return tags;
}

}  // namespace net
