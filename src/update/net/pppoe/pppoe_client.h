#pragma once

#include "update/net/ppp/ppp_control.h"
#include "update/net/pppoe/pppoe_frame.h"

namespace net {

struct SessionAddress {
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
  const SessionAddress& address() const { return address_; }
  PppControl& ppp() { return ppp_; }
  /// The discovery has found no concentrator, or the session has ended.
  bool failed() const { return failed_; }
  uint32_t host_uniq() const { return PPPOEHostUniq; }
  /// Of the request of the current discovery step.
  unsigned resends() const { return resends_; }
  const uefi::Bytes& ac_name() const { return ac_name_; }
  const std::optional<uefi::Bytes>& ac_cookie() const { return ac_cookie_; }
  /// Accepted session packets.
  uint32_t session_packets() const { return session_packets_; }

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
  SessionAddress address_;
  uefi::Bytes ac_name_;
  std::optional<uefi::Bytes> ac_cookie_;
  bool failed_ = false;
  uint32_t session_packets_ = 0;
  uint32_t PPPOEHostUniq = 0;
  unsigned resends_ = 0;
  PppControl ppp_;
};

}  // namespace net
