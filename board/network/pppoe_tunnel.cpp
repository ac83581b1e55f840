#include "board/network/pppoe_tunnel.h"

#include <algorithm>

#include "board/network/session_frames.h"
#include "uefi/byte_reader.h"
#include "uefi/event.h"
#include "uefi/handle.h"

namespace board {
namespace {

using Card = EFI_SIMPLE_NETWORK_PROTOCOL;
using platform::TarnPppoeData;

/// A frame that the card sends in place of the caller's buffer.
struct Substitute {
  uefi::Bytes frame;
  void* original;
};

struct Tunnel {
  Card* card;
  /// The card's own services.
  Card direct;
  std::vector<Substitute> substitutes = {};
  /// Buffers of ARP frames, which never reach the card but are due back at their owner.
  std::vector<void*> swallowed = {};
  std::vector<uefi::Bytes> arp_replies = {};
};

std::vector<Tunnel> tunnels;

Tunnel& TunnelOf(Card* card) { return *std::ranges::find(tunnels, card, &Tunnel::card); }

const TarnPppoeData* SessionOf(const Card* card) {
  const auto* session = uefi::Locate<TarnPppoeData>();
  const bool is_up = session && session->valid &&
                     std::equal(session->ClientAddress.begin(), session->ClientAddress.end(),
                                card->Mode->CurrentAddress.Addr);
  return is_up ? session : nullptr;
}

EFI_STATUS Transmit(Card* card, size_t header_size, size_t size, void* buffer,
                    EFI_MAC_ADDRESS* source, EFI_MAC_ADDRESS* destination, uint16_t* protocol) {
  const uefi::RaisedTpl lock(TPL_CALLBACK);
  Tunnel& tunnel = TunnelOf(card);
  uefi::ByteReader reader({static_cast<const uint8_t*>(buffer), buffer ? size : 0});
  const auto header = reader.Read<EthernetHeader>();
  const uint16_t type = header_size != 0 && protocol ? *protocol : header.type();
  const TarnPppoeData* session = SessionOf(card);

  if (session && type == kEtherTypeArp) {
    if (auto reply = AnswerArp(*session, reader.Rest())) tunnel.arp_replies.push_back(*reply);
    tunnel.swallowed.push_back(buffer);
    return EFI_SUCCESS;
  }
  if (session && type == kEtherTypeIpv4) {
    uefi::Bytes frame = WrapPacket(*session, reader.Rest());
    RETURN_IF_ERROR(
        tunnel.direct.Transmit(card, 0, frame.size(), frame.data(), nullptr, nullptr, nullptr));
    tunnel.substitutes.push_back({std::move(frame), buffer});
    return EFI_SUCCESS;
  }
  return tunnel.direct.Transmit(card, header_size, size, buffer, source, destination, protocol);
}

EFI_STATUS GetStatus(Card* card, uint32_t* interrupts, void** sent) {
  const uefi::RaisedTpl lock(TPL_CALLBACK);
  Tunnel& tunnel = TunnelOf(card);
  RETURN_IF_ERROR(tunnel.direct.GetStatus(card, interrupts, sent));
  if (!sent) return EFI_SUCCESS;

  const auto substitute = std::ranges::find_if(
      tunnel.substitutes, [&](const Substitute& each) { return each.frame.data() == *sent; });
  if (substitute != tunnel.substitutes.end()) {
    *sent = substitute->original;
    tunnel.substitutes.erase(substitute);
  } else if (!*sent && !tunnel.swallowed.empty()) {
    *sent = tunnel.swallowed.back();
    tunnel.swallowed.pop_back();
  }
  return EFI_SUCCESS;
}

EFI_STATUS Receive(Card* card, size_t* header_size, size_t* size, void* buffer,
                   EFI_MAC_ADDRESS* source, EFI_MAC_ADDRESS* destination, uint16_t* protocol) {
  const uefi::RaisedTpl lock(TPL_CALLBACK);
  Tunnel& tunnel = TunnelOf(card);
  std::optional<uefi::Bytes> frame;
  if (size && buffer && !tunnel.arp_replies.empty() && *size >= tunnel.arp_replies.back().size()) {
    frame = std::move(tunnel.arp_replies.back());
    tunnel.arp_replies.pop_back();
  } else {
    RETURN_IF_ERROR(
        tunnel.direct.Receive(card, header_size, size, buffer, source, destination, protocol));
    const TarnPppoeData* session = SessionOf(card);
    if (session) frame = UnwrapFrame(*session, {static_cast<const uint8_t*>(buffer), *size});
    if (!frame) return EFI_SUCCESS;
  }

  std::ranges::copy(*frame, static_cast<uint8_t*>(buffer));
  *size = frame->size();
  const EthernetHeader header = *uefi::ReadAt<EthernetHeader>(*frame);
  if (header_size) *header_size = sizeof(header);
  if (source) std::ranges::copy(header.source, source->Addr);
  if (destination) std::ranges::copy(header.destination, destination->Addr);
  if (protocol) *protocol = header.type();
  return EFI_SUCCESS;
}

}  // namespace

void AttachPppoeTunnel(Card& card) {
  const uefi::RaisedTpl no_polling(TPL_CALLBACK);
  // The platform lists a card again on the handles of its network boot options.
  if (card.Transmit == Transmit) return;
  tunnels.push_back({&card, card});
  card.Transmit = Transmit;
  card.GetStatus = GetStatus;
  card.Receive = Receive;
}

}  // namespace board
