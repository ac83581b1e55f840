/*
 * Offers network protocols whose far end is a handful of functions and values on `NetworkCard`.
 * For each protocol, `Offer` installs a service binding, which creates and destroys the instances
 * on child handles. An instance is the protocol's structure and its state in one object, so the
 * static functions find their state from `self`. A transmit calls the card's function directly,
 * and the answer waits in the instance until a receive takes it. Completion means setting a
 * token's status and signalling its event.
 */
#include "sandbox/network_card.h"

#include <algorithm>
#include <deque>

#include "sandbox/clock.h"
#include "sandbox/machine.h"
#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/protocol/dhcp4.h"
#include "uefi/protocol/ip4_config.h"
#include "uefi/protocol/managed_network.h"
#include "uefi/protocol/tcp4.h"
#include "uefi/protocol/udp4.h"

namespace sandbox {
namespace {

// Two addresses of 6 bytes and a type of 2 bytes.
constexpr uint32_t kEthernetHeaderSize = 14;

/// `Own` is an instance that implements `Standard`.
template <typename Own, typename Standard>
struct Service : NetworkCard::Instance, Standard {
  using Protocol = Standard;

  // Clears the protocol's structure, so functions that an instance does not set are null.
  Service() : Standard{} {}
  // The protocol is not the first base, so the address differs from that of the instance.
  // `static_cast` corrects for this, where a `reinterpret_cast` would not.
  static Own& Of(Standard* self) { return static_cast<Own&>(*self); }
};

template <typename Token>
EFI_STATUS Complete(Token& token, EFI_STATUS status = EFI_SUCCESS) {
  // Set before the signal, because the event's notification may run at once and read it.
  token.Status = status;
  return gBS->SignalEvent(token.Event);
}

template <typename Token>
EFI_STATUS Abort(Token*& pending) {
  // `pending` is cleared before the event is signalled, so a notification that posts the next
  // receive does not have it wiped out afterwards.
  return pending ? Complete(*std::exchange(pending, nullptr), EFI_ABORTED) : EFI_NOT_FOUND;
}

uefi::ByteView BytesIn(const EFI_FRAGMENT_DATA& fragment) {
  return {static_cast<const uint8_t*>(fragment.FragmentBuffer), fragment.FragmentLength};
}

// A generic lambda without captures converts to whichever function type it is assigned to, so one
// serves protocols with different parameters.
constexpr auto kAccept = [](auto*, auto...) { return EFI_SUCCESS; };

// Frames and replies do not arrive through this poll, so it only lets time pass and reports that
// nothing is ready.
constexpr auto kPoll = [](auto*) {
  Idle();
  return EFI_NOT_READY;
};

// Has no working functions; it can only be created, found and destroyed.
struct Ip4 : Service<Ip4, EFI_IP4_PROTOCOL> {};

struct Dhcp4 : Service<Dhcp4, EFI_DHCP4_PROTOCOL> {
  Dhcp4() {
    Configure = kAccept;
    Stop = kAccept;
    Start = [](Self* self, EFI_EVENT done) {
      // The lease is copied at this moment, so a change on the card shows only after the next
      // `Start`.
      Of(self).lease = Of(self).card->lease;
      // Without a DHCP server the start still succeeds, but `done` stays unsignalled and the
      // caller waits in vain, as on a real network.
      return Of(self).lease ? gBS->SignalEvent(done) : EFI_SUCCESS;
    };
    GetModeData = [](Self* self, EFI_DHCP4_MODE_DATA* mode) {
      *mode = {};
      // Without a lease the mode stays zero, which is the state `Dhcp4Stopped`.
      if (const auto& lease = Of(self).lease) {
        mode->State = Dhcp4Bound;
        mode->ClientAddress = lease->address;
        mode->SubnetMask = lease->subnet_mask;
        mode->RouterAddress = lease->router;
      }
      return EFI_SUCCESS;
    };
  }

  std::optional<NetworkCard::Lease> lease;
};

struct ManagedNetwork : Service<ManagedNetwork, EFI_MANAGED_NETWORK_PROTOCOL> {
  using Token = EFI_MANAGED_NETWORK_COMPLETION_TOKEN;

  ManagedNetwork() {
    Poll = kPoll;
    Configure = [](Self* self, const EFI_MANAGED_NETWORK_CONFIG_DATA* config) {
      Of(self).filter = config ? config->ProtocolTypeFilter : 0;
      return EFI_SUCCESS;
    };
    GetModeData = [](Self* self, EFI_MANAGED_NETWORK_CONFIG_DATA*, EFI_SIMPLE_NETWORK_MODE* mode) {
      mode->MediaHeaderSize = kEthernetHeaderSize;
      std::ranges::copy(Of(self).card->address, mode->CurrentAddress.Addr);
      return EFI_SUCCESS;
    };
    Transmit = [](Self* self, Token* token) {
      const auto& on_frame = Of(self).card->on_frame;
      // Runs before the transmit completes, while the caller's buffer must still be intact. A
      // frame that `on_frame` delivers in return is therefore queued or handed over first.
      if (on_frame) on_frame(BytesIn(token->Packet.TxData->FragmentTable[0]));
      return Complete(*token);
    };
    Receive = [](Self* self, Token* token) {
      Of(self).pending = token;
      // A frame may have arrived before the receive was posted, in which case the receive
      // completes right here.
      Of(self).HandOver();
      return EFI_SUCCESS;
    };
    Cancel = [](Self* self, Token*) { return Abort(Of(self).pending); };
  }

  void OnFrame(uefi::ByteView bytes) override {
    // The type is the last field of the header, at offset 12, in network byte order. A filter of
    // 0x8863 is swapped to 0x6388, which is how a little-endian machine reads the bytes 88 63. A
    // frame too short to have a type matches nothing, so `HandOver` can subtract the header's size
    // without wrapping.
    const auto type = uefi::ReadAt<uint16_t>(bytes, kEthernetHeaderSize - sizeof(uint16_t));
    if (type != __builtin_bswap16(filter)) return;
    queue.push_back(uefi::ToBytes(bytes));
    HandOver();
  }

  // Called whenever a frame or a receive comes in, and acts once there is one of each. One receive
  // takes one frame, the oldest.
  void HandOver() {
    if (!pending || queue.empty()) return;
    // The receiver gets pointers into `frame`, so its data lasts only until the next frame is
    // handed over.
    frame = std::move(queue.front());
    queue.pop_front();
    data.RecycleEvent = recycled.get();
    data.MediaHeader = frame.data();
    data.HeaderLength = kEthernetHeaderSize;
    data.PacketData = frame.data() + kEthernetHeaderSize;
    data.DataLength = frame.size() - kEthernetHeaderSize;
    pending->Packet.RxData = &data;
    Complete(*std::exchange(pending, nullptr));
  }

  uint16_t filter = 0;
  std::deque<uefi::Bytes> queue;
  uefi::Bytes frame;
  uefi::Event recycled = *uefi::Event::Create(0);
  EFI_MANAGED_NETWORK_RECEIVE_DATA data{};
  Token* pending = nullptr;
};

struct Udp4 : Service<Udp4, EFI_UDP4_PROTOCOL> {
  using Token = EFI_UDP4_COMPLETION_TOKEN;

  Udp4() {
    Routes = kAccept;
    Poll = kPoll;
    Configure = [](Self* self, const EFI_UDP4_CONFIG_DATA* config) {
      Of(self).server = config->RemoteAddress;
      return EFI_SUCCESS;
    };
    Transmit = [](Self* self, Token* token) {
      Udp4& udp = Of(self);
      const uefi::ByteView datagram = BytesIn(token->Packet.TxData->FragmentTable[0]);
      // Each datagram replaces the previous reply, also with nothing if the server stays silent.
      if (udp.card->on_datagram) udp.reply = udp.card->on_datagram(udp.server, datagram);
      return Complete(*token);
    };
    Receive = [](Self* self, Token* token) { return Of(self).Post(*token); };
    Cancel = [](Self* self, Token*) { return Abort(Of(self).pending); };
  }

  ~Udp4() override {
    // The token belongs to the caller, who would wait forever for a completion that can no longer
    // come. It must call `Cancel` before destroying the child.
    if (pending) Fatal("a UDP receive was left posted");
  }

  // Completes at once if the reply is already there. Otherwise the token stays pending until
  // `Cancel`, since `Transmit` does not look at it. The reply is lent, not copied: `data` points
  // into it.
  EFI_STATUS Post(Token& token) {
    if (!reply) {
      pending = &token;
      return EFI_SUCCESS;
    }
    data.RecycleSignal = recycled.get();
    data.DataLength = reply->size();
    data.FragmentCount = 1;
    data.FragmentTable[0] = {data.DataLength, reply->data()};
    token.Packet.RxData = &data;
    return Complete(token);
  }

  EFI_IPv4_ADDRESS server{};
  std::optional<uefi::Bytes> reply;
  uefi::Event recycled = *uefi::Event::Create(0);
  EFI_UDP4_RECEIVE_DATA data{};
  Token* pending = nullptr;
};

struct Tcp4 : Service<Tcp4, EFI_TCP4_PROTOCOL> {
  Tcp4() {
    Configure = kAccept;
    Routes = kAccept;
    // Refusing here is what lets `Transmit` call `on_request` without a check, provided the caller
    // connects first.
    Connect = [](Self* self, EFI_TCP4_CONNECTION_TOKEN* token) {
      return Complete(token->CompletionToken,
                      Of(self).card->on_request ? EFI_SUCCESS : EFI_CONNECTION_REFUSED);
    };
    GetModeData = [](Self* self, EFI_TCP4_CONNECTION_STATE* state, EFI_TCP4_CONFIG_DATA*, void*,
                     void*, void*) {
      if (state) {
        *state = Of(self).IsClosedByServer() ? EFI_TCP4_CONNECTION_STATE::CloseWait
                                             : EFI_TCP4_CONNECTION_STATE::Established;
      }
      return EFI_SUCCESS;
    };
    Transmit = [](Self* self, EFI_TCP4_IO_TOKEN* token) {
      // What is sent after the server has closed its side reaches no server.
      if (Of(self).IsClosedByServer()) return Complete(token->CompletionToken);
      const uefi::ByteView request = BytesIn(token->Packet.TxData->FragmentTable[0]);
      Of(self).response = Of(self).card->on_request({request.begin(), request.end()});
      // Both views point into `response`, so they are set only after it has been replaced. What
      // was unread of an earlier response is lost.
      Of(self).unread = Of(self).response.bytes;
      Of(self).unread_body = Of(self).response.body ? *Of(self).response.body : uefi::ByteView();
      return Complete(token->CompletionToken);
    };
    // Only notes the receive; the data is filled in by a later `Poll`.
    Receive = [](Self* self, EFI_TCP4_IO_TOKEN* token) {
      Tcp4& tcp = Of(self);
      if (tcp.IsClosedByServer()) return EFI_CONNECTION_FIN;
      tcp.pending = &token->CompletionToken;
      tcp.data = token->Packet.RxData;
      return EFI_SUCCESS;
    };
    Poll = [](Self* self) {
      Idle();
      return Of(self).HandOver();
    };
    Cancel = [](Self* self, EFI_TCP4_COMPLETION_TOKEN*) { return Abort(Of(self).pending); };
    Close = [](Self*, EFI_TCP4_CLOSE_TOKEN* token) { return Complete(token->CompletionToken); };
  }

  bool IsDone() const { return unread.empty() && unread_body.empty(); }
  // The close shows only after everything has been read. Before the first request nothing is
  // unread either, but `then_close` is still false.
  bool IsClosedByServer() const { return IsDone() && response.then_close; }

  /// Fills the pending receive from the response's bytes, then from its body.
  EFI_STATUS HandOver() {
    if (!pending || IsDone()) return EFI_NOT_READY;
    EFI_FRAGMENT_DATA& fragment = data->FragmentTable[0];
    // On entry `DataLength` is the room in the caller's buffer. With segments of 1460 bytes, a
    // large enough buffer, 200 bytes and a body of 3000, the receives bring 1460 (200 and 1260 of
    // the body), 1460 and 280.
    const size_t room = std::min(card->segment_size, size_t{data->DataLength});
    auto* to = static_cast<uint8_t*>(fragment.FragmentBuffer);
    size_t size = 0;
    for (uefi::ByteView* from : {&unread, &unread_body}) {
      const size_t part = std::min(from->size(), room - size);
      std::copy_n(from->begin(), part, to + size);
      *from = from->subspan(part);
      size += part;
    }
    // On return the same fields tell how much was received.
    data->DataLength = fragment.FragmentLength = size;
    return Complete(*std::exchange(pending, nullptr));
  }

  NetworkCard::Response response;
  uefi::ByteView unread;
  uefi::ByteView unread_body;
  EFI_TCP4_COMPLETION_TOKEN* pending = nullptr;
  EFI_TCP4_RECEIVE_DATA* data = nullptr;
};

// Deriving from the protocol lets the binding's functions get from `self` to the card, as they are
// plain function pointers and cannot capture it.
struct Binding : EFI_SERVICE_BINDING_PROTOCOL {
  NetworkCard* card;
};

}  // namespace

template <typename Offered>
void NetworkCard::Offer() {
  using Protocol = typename Offered::Protocol;
  const auto create = [](EFI_SERVICE_BINDING_PROTOCOL* self, EFI_HANDLE* child) {
    auto* instance = new Offered;
    instance->card = static_cast<Binding*>(self)->card;
    const EFI_STATUS status = uefi::Install<Protocol>(*child, instance);
    // Has to follow the installation, which fills in `*child` when the caller passed a null
    // handle.
    instance->card->instances_[*child] = instance;
    return status;
  };
  const auto destroy = [](EFI_SERVICE_BINDING_PROTOCOL* self, EFI_HANDLE child) {
    // If the protocol cannot be removed, the error returns before the instance is deleted, so
    // nobody is left with a dangling protocol.
    RETURN_IF_ERROR(uefi::Uninstall(child, uefi::ProtocolOn<Protocol>(child)));
    // The map owns the instances. The virtual destructor runs the checks of the actual type, such
    // as that of `Udp4`.
    delete static_cast<Binding*>(self)->card->instances_.extract(child).mapped();
    return EFI_SUCCESS;
  };
  // The first offer creates the card's handle and the later ones add to it. The binding is never
  // freed, as the card stays for good.
  uefi::Install(handle_, new Binding{{create, destroy}, this}, Protocol::kServiceBindingGuid);
}

NetworkCard& NetworkCard::Add() {
  auto& card = *new NetworkCard;
  card.Offer<ManagedNetwork>();
  card.Offer<Ip4>();
  card.Offer<Dhcp4>();
  card.Offer<Udp4>();
  card.Offer<Tcp4>();
  uefi::InstallMarker(card.handle_, EFI_IP4_CONFIG_PROTOCOL::kGuid);
  return card;
}

void NetworkCard::Deliver(uefi::ByteView frame) {
  // Every instance gets the frame. `ManagedNetwork` filters it by type, and the others ignore it
  // through the empty default.
  for (const auto& [child, instance] : instances_) instance->OnFrame(frame);
}

}  // namespace sandbox
