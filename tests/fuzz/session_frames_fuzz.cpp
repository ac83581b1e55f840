// What the board's PPPoE tunnel reads: the first byte says whether the rest is a frame from the
// concentrator, an IPv4 packet that the platform's stack sends, or an ARP request of that stack.
// A packet that is wrapped must unwrap again as itself, its segment size lowered at most.

#include <algorithm>
#include <cstdlib>

#include "board/network/session_frames.h"

namespace {

using platform::TarnPppoeData;

constexpr TarnPppoeData kSession{
    1, {2, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 2}, 0, 0x8864, 0x11, 0, {0x12, 0x34}, 0x0021};
constexpr size_t kEthernetSize = sizeof(board::EthernetHeader);
/// The PPPoE header and the PPP protocol.
constexpr size_t kSessionSize = 8;
/// Where a SYN's checksum and segment size lie behind the start of its TCP header.
constexpr size_t kChecksumOffset = 16;
constexpr size_t kSegmentSizeOffset = 22;

void Require(bool condition) {
  if (!condition) std::abort();
}

void Receive(uefi::ByteView frame) {
  const auto plain = board::UnwrapFrame(kSession, frame);
  if (!plain) return;
  Require(plain->size() + kSessionSize <= frame.size());
  Require(std::equal(plain->begin(), plain->begin() + 12, frame.begin()));
  Require((*plain)[12] == 0x08 && (*plain)[13] == 0x00);
}

/// Only the segment size of a SYN, and the checksum with it, may change on the way.
bool SameButForSegmentSize(uefi::ByteView sent, uefi::ByteView arrived) {
  if (sent.size() != arrived.size()) return false;
  const size_t tcp = sent.empty() ? 0 : (sent[0] & 0x0F) * sizeof(uint32_t);
  const auto in_field = [](size_t at, size_t field) { return at >= field && at < field + 2; };
  for (size_t at = 0; at < sent.size(); ++at) {
    const bool may_differ =
        in_field(at, tcp + kChecksumOffset) || in_field(at, tcp + kSegmentSizeOffset);
    if (sent[at] != arrived[at] && !may_differ) return false;
  }
  return true;
}

void Send(uefi::ByteView packet) {
  const uefi::Bytes frame = board::WrapPacket(kSession, packet);
  Require(frame.size() == kEthernetSize + kSessionSize + packet.size());
  TarnPppoeData peer = kSession;
  std::swap(peer.ClientAddress, peer.ServerAddress);
  const auto plain = board::UnwrapFrame(peer, frame);
  Require(plain && SameButForSegmentSize(packet, std::span(*plain).subspan(kEthernetSize)));
}

void AnswerArp(uefi::ByteView request) {
  constexpr size_t kArpSize = 28;
  const auto reply = board::AnswerArp(kSession, request);
  Require(!reply || reply->size() == kEthernetSize + kArpSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uefi::ByteView rest(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: Receive(rest); break;
    case 1: Send(rest); break;
    default: AnswerArp(rest);
  }
  return 0;
}
