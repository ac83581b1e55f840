#pragma once

#include <span>

#include "update/net/ppp/ppp_link.h"

namespace net {

/// Numbered as in RFC 1661.
enum class PppState : uint8_t {
  Initial,
  Starting,
  Closed,
  Stopped,
  Closing,
  Stopping,
  ReqSent,
  AckRcvd,
  AckSent,
  Opened,
};

/// The option negotiation that LCP and IPCP have in common. They differ in their options and in the
/// codes beyond Terminate-Ack.
class ControlProtocol {
 public:
  PppState state() const { return state_; }
  bool IsOpened() const { return state_ == PppState::Opened; }
  /// Whether the negotiation has ended for good.
  bool HasFailed() const { return state_ >= PppState::Starting && state_ <= PppState::Stopped; }

  /// From now on the peer's requests are answered.
  void Listen() { state_ = PppState::ReqSent; }
  /// Puts the negotiation in a state that another protocol has decided.
  void Force(PppState state) { state_ = state; }
  /// Back to the state in which every packet is ignored.
  void Reset();
  void SendConfigRequest();
  /// Ends the link or, in the IPCP phase, the network layer.
  void SendLcpTerminateRequest();
  void SendConfigAck(const PppPacket& request) const;
  void SendConfigNak(const PppPacket& request, uefi::ByteView options) const;
  void SendConfigReject(const PppPacket& request, uefi::ByteView options) const;
  void LCP_Send_Terminate_Ack(const PppPacket& request) const;
  /// Quotes the whole packet, header included.
  void LCP_Send_Code_Reject(const PppPacket& packet) const;

  void Receive(const PppPacket& packet);
  /// Counts half a second.
  void Tick();

 protected:
  using Options = std::span<const PppOption>;

  /// The options of a request that we do not accept.
  struct Objections {
    uefi::Bytes nak;
    uefi::Bytes reject;
  };

  ControlProtocol(PppLink& link, PppProtocol protocol) : link_(link), protocol_(protocol) {}
  ~ControlProtocol() = default;

  virtual uefi::Bytes OwnOptions() const = 0;
  virtual Objections CheckRequest(Options options) = 0;
  /// Takes the peer's proposals over. Gives the options to reject, of which we know nothing.
  virtual uefi::Bytes CheckNak(Options options) = 0;
  /// Drops the options from later requests. False when there is no going on without them.
  virtual bool CheckReject(Options options) = 0;
  /// A packet with a code beyond Terminate-Ack.
  virtual void OnOtherCode(const PppPacket& packet) = 0;
  /// A Configure-Reject while Terminate-Requests are out. It changes nothing here.
  virtual void OnRejectWhileStopping(Options options) {}

  void Reply(uint8_t code, const PppPacket& request, uefi::ByteView data) const;
  /// Ends the negotiation, and tells the peer if it was complete.
  void GiveUp();

 private:
  void OnConfigure(const PppPacket& packet);
  void OnRequest(const PppPacket& request, Options options);
  void OnAck();
  void OnNak(const PppPacket& nak, Options options);
  void OnTerminateRequest(const PppPacket& request);
  void OnTerminateAck();
  /// Says whether the request was acknowledged.
  bool Answer(const PppPacket& request, Options options);
  /// Takes back the peer's acknowledgement, if there was one, with a new request.
  void RequestAgain();

  PppLink& link_;
  PppProtocol protocol_;
  PppState state_ = PppState::Initial;
  std::optional<uint8_t> request_identifier_;
  RequestTimer timer_;
};

}  // namespace net
