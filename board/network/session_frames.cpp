#include "board/network/session_frames.h"

#include <utility>

#include "uefi/byte_reader.h"
#include "uefi/protocol/network.h"

namespace board {
namespace {

using platform::MacAddress;
using platform::TarnPppoeData;

constexpr size_t kPppProtocolSize = 2;

struct ArpPacket {
  static constexpr uint16_t kRequest = __builtin_bswap16(1);
  static constexpr uint16_t kReply = __builtin_bswap16(2);

  uint8_t address_kinds[6];
  uint16_t operation;
  MacAddress sender_card;
  EFI_IPv4_ADDRESS sender;
  MacAddress target_card;
  EFI_IPv4_ADDRESS target;
};
static_assert(sizeof(ArpPacket) == 28);

uefi::Bytes StartFrame(const MacAddress& destination, const MacAddress& source, uint16_t type) {
  return uefi::ToBytes(uefi::BytesOf(EthernetHeader{destination, source, __builtin_bswap16(type)}));
}

/// The platform's TCP sizes its segments for plain Ethernet, and names the size in its first
/// option.
void ClampSegmentSize(uefi::MutableByteView packet) {
  constexpr uint16_t kLargestSegment = 1452;
  constexpr size_t kProtocolOffset = 9;
  constexpr uint8_t kTcp = 6;
  constexpr size_t kFlagsOffset = 13;
  constexpr uint8_t kSyn = 0x02;
  constexpr size_t kChecksumOffset = 16;
  constexpr size_t kOptionsOffset = 20;
  constexpr uint16_t kSegmentSizeOption = 0x0204;

  if (uefi::ReadAt<uint8_t>(packet, kProtocolOffset) != kTcp) return;
  const size_t tcp = (packet[0] & 0x0F) * sizeof(uint32_t);
  uefi::ByteReader reader(packet);
  reader.Seek(tcp + kFlagsOffset);
  if (!(reader.U8() & kSyn)) return;
  reader.Seek(tcp + kChecksumOffset);
  const uint16_t checksum = reader.BigU16();
  reader.Seek(tcp + kOptionsOffset);
  if (reader.BigU16() != kSegmentSizeOption) return;
  const size_t size_offset = reader.position();
  const uint16_t size = reader.BigU16();
  if (size <= kLargestSegment) return;

  const uint32_t sum = checksum + (size - kLargestSegment);
  const auto new_checksum = static_cast<uint16_t>(sum + (sum >> 16));
  uefi::WriteAt(packet, size_offset, __builtin_bswap16(kLargestSegment));
  uefi::WriteAt(packet, tcp + kChecksumOffset, __builtin_bswap16(new_checksum));
}

}  // namespace

uefi::Bytes WrapPacket(const TarnPppoeData& session, uefi::ByteView packet) {
  uefi::Bytes frame = StartFrame(session.ServerAddress, session.ClientAddress, session.ether_type);
  frame.push_back(session.version_and_type);
  frame.push_back(session.code);
  uefi::Append(frame, session.session_id);
  uefi::AppendBigEndian(frame, kPppProtocolSize + packet.size(), 2);
  uefi::AppendBigEndian(frame, session.ppp_protocol, kPppProtocolSize);
  uefi::Append(frame, packet);
  ClampSegmentSize(std::span(frame).last(packet.size()));
  return frame;
}

std::optional<uefi::Bytes> UnwrapFrame(const TarnPppoeData& session, uefi::ByteView frame) {
  uefi::ByteReader reader(frame);
  const auto header = reader.Read<EthernetHeader>();
  const bool in_session = header.source == session.ServerAddress &&
                          header.type() == session.ether_type &&
                          reader.U8() == session.version_and_type && reader.U8() == session.code &&
                          reader.Read<decltype(session.session_id)>() == session.session_id;
  uefi::ByteReader payload(reader.Take(reader.BigU16()));
  if (!in_session || payload.BigU16() != session.ppp_protocol) return std::nullopt;

  uefi::Bytes plain = StartFrame(header.destination, header.source, kEtherTypeIpv4);
  uefi::Append(plain, payload.Rest());
  return plain;
}

std::optional<uefi::Bytes> AnswerArp(const TarnPppoeData& session, uefi::ByteView request) {
  auto arp = uefi::ReadAt<ArpPacket>(request);
  if (!arp || arp->operation != ArpPacket::kRequest || arp->target == arp->sender) {
    return std::nullopt;
  }
  arp->operation = ArpPacket::kReply;
  std::swap(arp->sender, arp->target);
  arp->target_card = std::exchange(arp->sender_card, session.ServerAddress);

  uefi::Bytes frame = StartFrame(session.ClientAddress, session.ServerAddress, kEtherTypeArp);
  uefi::AppendValue(frame, *arp);
  return frame;
}

}  // namespace board
