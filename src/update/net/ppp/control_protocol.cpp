#include "update/net/ppp/control_protocol.h"

#include "uefi/status_code.h"

namespace net {

using enum PppState;

void ControlProtocol::Reset() {
  state_ = Initial;
  request_identifier_.reset();
  timer_ = {};
}

void ControlProtocol::SendConfigRequest() {
  request_identifier_ = link_.NewIdentifier();
  link_.Send(protocol_, {code::kConfigureRequest, *request_identifier_, OwnOptions()});
  timer_.OnSent();
}

void ControlProtocol::Receive(const PppPacket& packet) {
  if (state_ < Stopping) return;
  switch (packet.code) {
    case code::kConfigureRequest:
    case code::kConfigureAck:
    case code::kConfigureNak:
    case code::kConfigureReject: return OnConfigure(packet);
    case code::kTerminateRequest: return OnTerminateRequest(packet);
    case code::kTerminateAck: return OnTerminateAck();
    default: return OnOtherCode(packet);
  }
}

void ControlProtocol::Tick() {
  if (state_ < ReqSent) return;
  const RequestTimer::Due due = timer_.Tick();
  if (due == RequestTimer::Due::Resend) SendConfigRequest();
  if (due == RequestTimer::Due::GiveUp) GiveUp();
}

void ControlProtocol::Reply(uint8_t code, const PppPacket& request, uefi::ByteView data) const {
  link_.Send(protocol_, {code, request.identifier, data});
}

void ControlProtocol::SendLcpTerminateRequest() {
  link_.Send(protocol_, {code::kTerminateRequest, link_.NewIdentifier(), {}});
}

void ControlProtocol::SendConfigAck(const PppPacket& request) const {
  uefi::Trace("LCP Send ACK Message");
  Reply(code::kConfigureAck, request, request.data);
}

void ControlProtocol::SendConfigNak(const PppPacket& request, uefi::ByteView options) const {
  uefi::Trace("LCP Send NACK Message");
  Reply(code::kConfigureNak, request, options);
}

void ControlProtocol::SendConfigReject(const PppPacket& request, uefi::ByteView options) const {
  Reply(code::kConfigureReject, request, options);
}

void ControlProtocol::LCP_Send_Terminate_Ack(const PppPacket& request) const {
  Reply(code::kTerminateAck, request, request.data);
}

void ControlProtocol::LCP_Send_Code_Reject(const PppPacket& packet) const {
  Reply(code::kCodeReject, packet, packet.Serialize());
}

void ControlProtocol::GiveUp() {
  if (state_ == Opened) SendLcpTerminateRequest();
  state_ = state_ == Opened ? Stopping : Stopped;
}

void ControlProtocol::OnConfigure(const PppPacket& packet) {
  const auto options = ParseOptions(packet.data);
  if (!options) return;
  if (state_ == Stopping) {
    if (packet.code == code::kConfigureReject) OnRejectWhileStopping(*options);
    return;
  }
  if (packet.code == code::kConfigureRequest) return OnRequest(packet, *options);

  // A late or repeated answer to an earlier request would undo what has been settled since.
  if (packet.identifier != request_identifier_) return;
  if (packet.code == code::kConfigureNak) return OnNak(packet, *options);
  timer_.OnAnswered();
  if (packet.code == code::kConfigureAck) return OnAck();
  CheckReject(*options) ? RequestAgain() : GiveUp();
}

void ControlProtocol::OnRequest(const PppPacket& request, Options options) {
  if (state_ == Opened) RequestAgain();
  const bool acknowledged = Answer(request, options);
  if (state_ == AckRcvd) {
    if (acknowledged) state_ = Opened;
  } else {
    state_ = acknowledged ? AckSent : ReqSent;
  }
}

void ControlProtocol::OnAck() {
  if (state_ == ReqSent) {
    state_ = AckRcvd;
  } else if (state_ == AckSent) {
    state_ = Opened;
  } else {
    RequestAgain();
  }
}

void ControlProtocol::OnNak(const PppPacket& nak, Options options) {
  const uefi::Bytes unknown = CheckNak(options);
  if (!unknown.empty()) {
    SendConfigReject(nak, unknown);
    if (state_ != Opened) return;
  }
  timer_.OnAnswered();
  RequestAgain();
}

void ControlProtocol::OnTerminateRequest(const PppPacket& request) {
  LCP_Send_Terminate_Ack(request);
  if (state_ == Opened) {
    state_ = Stopping;
  } else if (state_ == Stopping) {
    state_ = Starting;
  } else {
    state_ = ReqSent;
  }
}

void ControlProtocol::OnTerminateAck() {
  if (state_ == Stopping) state_ = Stopped;
  if (state_ == AckRcvd) state_ = ReqSent;
  if (state_ == Opened) RequestAgain();
}

bool ControlProtocol::Answer(const PppPacket& request, Options options) {
  const auto [nak, reject] = CheckRequest(options);
  if (!nak.empty()) {
    SendConfigNak(request, nak);
  } else if (!reject.empty()) {
    SendConfigReject(request, reject);
  } else {
    SendConfigAck(request);
  }
  return nak.empty() && reject.empty();
}

void ControlProtocol::RequestAgain() {
  SendConfigRequest();
  if (state_ != AckSent) state_ = ReqSent;
}

}  // namespace net
