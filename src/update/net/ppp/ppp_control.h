#pragma once

#include "update/net/ppp/authentication.h"
#include "update/net/ppp/ipcp.h"
#include "update/net/ppp/lcp.h"

namespace net {

enum class PppFailure { None, Lcp, Pap, Chap, Ipcp };

/// The client's side of a PPP session: it opens the link, authenticates as the peer asks, and
/// negotiates an address. Packets and ticks drive it; it never waits.
class PppControl {
 public:
  /// In the order in which they are passed.
  enum class Phase { Idle, Link, Authentication, Network, Up };

  PppControl(const PppoeConfig& account, PppLink::Sender sender);

  Phase phase() const { return phase_; }
  PppFailure failure() const;
  const IPCPService& ipcp() const { return ipcp_; }
  /// The protocol that the current phase negotiates.
  PppProtocol current_protocol() const;

  /// The session exists: the peer's LCP requests are answered from now on.
  void Listen() { lcp_.Listen(); }
  /// Sends our first request.
  void Start();

  /// Takes the payload of a session frame, which starts with the protocol field.
  void PppInterpret(uefi::ByteView payload);
  /// Counts half a second.
  void Tick();

 private:
  void Dispatch(PppProtocol protocol, const PppPacket& packet);
  void InterpretIpcp(const PppPacket& packet);
  /// Traces a packet that IPCP handles in the state Ack-Sent, before or after its handling.
  void TraceAckSentStep(uint8_t packet_code, bool done) const;
  /// Moves on to the phase that the protocols' states call for.
  void Advance();
  void BeginAuthentication();
  void BeginNetwork();
  void RequestAddress();

  PppLink link_;
  LCPService lcp_{link_};
  Authentication authentication_;
  IPCPService ipcp_{link_};
  Phase phase_ = Phase::Idle;
  bool address_requested_ = false;
};

}  // namespace net
