#pragma once

#include "update/net/ppp/ppp_control.h"
#include "update/net/pppoe/pppoe_frame.h"

namespace net {

struct PppoeAddress {
  MacAddress own{};
  MacAddress concentrator{};
  uint16_t session_id = 0;
};

/// The client's side of PPPoE: it finds an access concentrator, obtains a session and runs PPP in
/// it. Frames and ticks drive it; it never waits, and knows nothing of the network card.
class PppoeClient {
 public:
  enum class State { Idle, PadiSent, PadrSent, Session, Terminated };
  using Sender = std::function<void(uefi::Bytes frame)>;

  PppoeClient(const MacAddress& own, const PppoeConfig& account, Sender sender);
  PppoeClient(const PppoeClient&) = delete;
  PppoeClient& operator=(const PppoeClient&) = delete;

  State state() const { return state_; }
  const PppoeAddress& address() const { return address_; }
  PppControl& ppp() { return ppp_; }

  /// Begins the discovery, which ends in the state `Session` or `Idle`.
  void Discover();
  /// Ends the session, if there is one, and tells the concentrator.
  void PPPOETerminate();

  void Receive_PPPOE_Frame(uefi::ByteView bytes);
  /// Counts half a second.
  void PppoeTimerTick();

 private:
  void ReceiveDiscoveryPacket(const PppoeFrame& frame);
  void ReceivePADO(const PppoeFrame& frame, const DiscoveryTags& tags);
  void ReceivePADS(const PppoeFrame& frame, const DiscoveryTags& tags);
  void ReceivePADT(const PppoeFrame& frame);
  void ReceiveSessionPacket(const PppoeFrame& frame);

  /// Enters the state `PadiSent` or `PadrSent`.
  void BeginStep(State step);
  /// Sends the PADI or PADR of the current step.
  void SendRequest();
  void SendPADT();
  void SendPpp(PppProtocol protocol, uefi::ByteView packet) const;
  void PPPOE_Send_Frame(PppoeCode code, uefi::ByteView payload) const;

  Sender sender_;
  State state_ = State::Idle;
  PppoeAddress address_;
  std::optional<uefi::Bytes> ac_cookie_;
  uint32_t PPPOEHostUniq = 0;
  unsigned resends_ = 0;
  PppControl ppp_;
};

}  // namespace net
