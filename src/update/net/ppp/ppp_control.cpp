#include "update/net/ppp/ppp_control.h"

#include "uefi/byte_reader.h"
#include "uefi/status_code.h"

namespace net {
namespace {

using Verdict = Authentication::Verdict;

/// The protocol field of IPv4, compressed to one byte.
constexpr uint8_t kCompressedIpv4 = 0x21;

}  // namespace

PppControl::PppControl(const PppoeConfig& account, PppLink::Sender sender)
    : link_(std::move(sender)), authentication_(link_, account) {}

PppFailure PppControl::failure() const {
  const Verdict verdict = authentication_.verdict();
  if (verdict == Verdict::Refused || verdict == Verdict::Unanswered) {
    return lcp_.authentication() == PppProtocol::Chap ? PppFailure::Chap : PppFailure::Pap;
  }
  if (ipcp_.HasFailed()) return PppFailure::Ipcp;
  return lcp_.HasFailed() ? PppFailure::Lcp : PppFailure::None;
}

PppProtocol PppControl::current_protocol() const {
  switch (phase_) {
    case Phase::Idle:
    case Phase::Link: return PppProtocol::Lcp;
    case Phase::Authentication: return lcp_.authentication().value_or(PppProtocol::Pap);
    case Phase::Network:
    case Phase::Up: return PppProtocol::Ipcp;
  }
  return PppProtocol::Lcp;
}

void PppControl::Start() {
  uefi::Trace("!!PPP LCP Configure Request!!");
  phase_ = Phase::Link;
  lcp_.SendLcpConfigRequest();
}

void PppControl::PppInterpret(uefi::ByteView payload) {
  uefi::ByteReader reader(payload);
  const PppProtocol protocol{reader.BigU16()};
  if (!reader.ok() || payload[0] == kCompressedIpv4) return;

  switch (protocol) {
    case PppProtocol::Ipv4: return;
    case PppProtocol::Lcp:
    case PppProtocol::Pap:
    case PppProtocol::Chap:
    case PppProtocol::Ipcp:
      if (const auto packet = PppPacket::Parse(reader.Rest())) Dispatch(protocol, *packet);
      return Advance();
  }
  lcp_.SendProtocolReject(protocol, reader.Rest());
}

void PppControl::Tick() {
  lcp_.Tick();
  authentication_.Tick();
  ipcp_.Tick();
}

void PppControl::Dispatch(PppProtocol protocol, const PppPacket& packet) {
  if (protocol == PppProtocol::Lcp) return lcp_.Receive(packet);
  if (protocol == PppProtocol::Ipcp) return InterpretIpcp(packet);
  if (!lcp_.IsOpened()) return;
  if (protocol == PppProtocol::Pap) return authentication_.PPP_PAP_Interpret(packet);
  authentication_.PPP_CHAP_Interpret(packet);
}

void PppControl::InterpretIpcp(const PppPacket& packet) {
  uefi::Trace("PPP NCP IP Interpret");
  ipcp_.NoteReceived(packet);
  const PppState before = ipcp_.state();
  if (before == PppState::ReqSent) uefi::Trace("NCP_IP_Req_Sent_State");
  if (before == PppState::AckSent) TraceAckSentStep(packet.code, /*done=*/false);
  ipcp_.Receive(packet);
  if (before == PppState::AckSent) TraceAckSentStep(packet.code, /*done=*/true);
  const PppState after = ipcp_.state();
  if (after == before) return;
  if (after == PppState::Opened) uefi::Trace("IPCP Current State = OPENED");
  // Where IPCP stops for good, or is told to start again, the link follows it.
  if (after == PppState::Stopped || after == PppState::Starting) lcp_.Force(after);
}

void PppControl::TraceAckSentStep(uint8_t packet_code, bool done) const {
  const EFI_STATUS status = ipcp_.check_status();
  if (!done) {
    uefi::Trace("NCP_IP_Ack_Sent_State");
    uefi::Trace("NCP_IP_Ack_Sent_State before switch");
  }
  switch (packet_code) {
    case code::kConfigureRequest:
      if (done) return uefi::Trace("PPP_LCP_Configure_Request Status = %x", status);
      return uefi::Trace("PPP_LCP_Configure_Request before NCP_Configure_Req_Check");
    case code::kConfigureAck: return;
    case code::kConfigureNak:
      if (done) return uefi::Trace("NCP_Configure_Nak_Check Status = %x", status);
      return uefi::Trace("PPP_LCP_Configure_Request before NCP_Configure_Nak_Check");
    case code::kConfigureReject:
      if (done) return uefi::Trace("NCP_IP_Configure_Reject_Check Status = %x", status);
      return uefi::Trace("PPP_LCP_Configure_Request before NCP_IP_Configure_Reject_Check");
    case code::kTerminateRequest:
      if (done) return uefi::Trace("LCP_Send_Terminate_Ack Status = %x", EFI_SUCCESS);
      return uefi::Trace("PPP_LCP_Configure_Request before LCP_Send_Terminate_Ack");
    case code::kTerminateAck:
      if (!done) uefi::Trace("PPP_LCP_Configure_Request PPP_LCP_Terminate_Ack");
      return;
    default:
      if (!done) uefi::Trace("PPP_LCP_Configure_Request before LCP_Send_Code_Reject");
      return;
  }
}

void PppControl::Advance() {
  if (phase_ == Phase::Idle || failure() != PppFailure::None) return;
  if (!lcp_.IsOpened()) {
    // A link that is negotiated anew takes the later phases down with it.
    phase_ = Phase::Link;
    authentication_.Reset();
    ipcp_.Reset();
    return;
  }
  if (phase_ == Phase::Link) BeginAuthentication();
  if (phase_ == Phase::Authentication) {
    if (lcp_.authentication() && authentication_.verdict() != Verdict::Accepted) return;
    BeginNetwork();
  }
  // A peer that has authenticated us speaks first.
  const bool our_turn = ipcp_.state() == PppState::AckSent || !lcp_.authentication();
  if (our_turn && !address_requested_) RequestAddress();
  phase_ = ipcp_.IsOpened() ? Phase::Up : Phase::Network;
}

void PppControl::BeginAuthentication() {
  uefi::Trace("Set LCPCurrentState to OPEND");
  phase_ = Phase::Authentication;
  if (lcp_.authentication() == PppProtocol::Chap) uefi::Trace("!!PPP CHAP Configure Request!!");
  if (lcp_.authentication() == PppProtocol::Pap) {
    uefi::Trace("!!PPP PAP Configure Request!!");
    authentication_.SendPapRequest();
  }
}

void PppControl::BeginNetwork() {
  uefi::Trace("IPCP CurrentState set to REQ_SENT");
  address_requested_ = false;
  ipcp_.Listen();
}

void PppControl::RequestAddress() {
  uefi::Trace("!!PPP IPCP Configure Request!!");
  address_requested_ = true;
  ipcp_.SendConfigRequest();
}

}  // namespace net
