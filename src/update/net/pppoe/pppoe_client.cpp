#include "update/net/pppoe/pppoe_client.h"

#include "uefi/status_code.h"
#include "uefi/text.h"

namespace net {
namespace {

constexpr std::string_view kServiceName = "BIOS";
constexpr unsigned kMaxResends = 5;

bool IsOurService(uefi::ByteView name) {
  return std::ranges::equal(name, uefi::ElementBytes(kServiceName));
}

/// Traces why a frame is dropped.
template <typename... Arguments>
void Drop(std::string_view why, const Arguments&... arguments) {
  uefi::Trace(why, arguments...);
}

}  // namespace

PppoeClient::PppoeClient(const MacAddress& own, const PppoeConfig& account, Sender sender)
    : sender_(std::move(sender)),
      address_{.own = own},
      ppp_(account,
           [this](PppProtocol protocol, uefi::ByteView packet) { SendPpp(protocol, packet); }) {}

void PppoeClient::Discover() {
  address_ = {.own = address_.own, .concentrator = kBroadcast};
  ac_name_.clear();
  ac_cookie_.reset();
  failed_ = false;
  BeginStep(State::PadiSent);
}

void PppoeClient::PPPOETerminate() {
  uefi::Trace("PPPOETerminate");
  if (state_ == State::Idle) {
    uefi::Trace("PPPOE Current State is IDLE");
    return;
  }
  if (state_ == State::Session) SendPADT();
  state_ = State::Idle;
  uefi::Trace("PPPOEState set to IDLE");
}

void PppoeClient::Receive_PPPOE_Frame(uefi::ByteView bytes) {
  uefi::Trace("PPPOE Input Frame");
  const auto frame = PppoeFrame::Parse(bytes);
  if (!frame) return Drop("Packet is Invalid");
  frame->Trace("Receive_PPPOE_Frame");
  if (frame->ether_type == EtherType::Discovery) return ReceiveDiscoveryPacket(*frame);
  ReceiveSessionPacket(*frame);
}

void PppoeClient::PppoeTimerTick() {
  if (state_ == State::Session) return ppp_.Tick();
  if (state_ != State::PadiSent && state_ != State::PadrSent) {
    uefi::Trace("PPPOE Debug Message:strange state %d", static_cast<int>(state_));
    return;
  }
  const char* request = state_ == State::PadiSent ? "PADI" : "PADR";
  uefi::Trace("PPPOE Debug Message:Timing State %a", request);
  if (resends_++ < kMaxResends) {
    uefi::Trace("PPPOE Debug Message:sending %a", request);
    return SendRequest();
  }
  uefi::Trace("PPPOE Debug Message:%a retries exceeded", request);
  failed_ = true;
  PPPOETerminate();
}

void PppoeClient::ReceiveDiscoveryPacket(const PppoeFrame& frame) {
  uefi::Trace("Receive Discovery Session");
  const auto tags = DiscoveryTags::Parse(frame.payload);
  if (!tags) return Drop("Tags is Invalid");
  switch (frame.code) {
    case PppoeCode::Pado: return ReceivePADO(frame, *tags);
    case PppoeCode::Pads: return ReceivePADS(frame, *tags);
    case PppoeCode::Padt: return ReceivePADT(frame);
    default: return Drop("PPPOE Debug Message: unkown packet code 0x%x", frame.code);
  }
}

void PppoeClient::ReceivePADO(const PppoeFrame& frame, const DiscoveryTags& tags) {
  uefi::Trace("PPPOE Receive PADO");
  if (frame.session_id != 0) return Drop("PADO with nonzero session id");
  if (frame.destination == kBroadcast) return Drop("PADO Destion is broadcast address");
  if (state_ != State::PadiSent) return Drop("State Error: %d", state_);
  if (tags.host_uniq_length) {
    return Drop("Host-Uniq tag has wrong length: %x", *tags.host_uniq_length);
  }
  if (!tags.host_uniq) return Drop("HaveHostUniq = 0");
  if (!tags.ac_name) return Drop("ACName == NULL");
  if (tags.error) return Drop("ERROR Type");
  if (tags.host_uniq != PPPOEHostUniq) {
    return Drop("HostUniq = %x PPPOEService->PPPOEHostUniq = %x", *tags.host_uniq, PPPOEHostUniq);
  }
  if (std::ranges::none_of(tags.service_names, IsOurService)) return Drop("CheckPassFlag = 0");

  address_.concentrator = frame.source;
  ac_name_ = uefi::ToBytes(*tags.ac_name);
  if (tags.ac_cookie) ac_cookie_ = uefi::ToBytes(*tags.ac_cookie);
  BeginStep(State::PadrSent);
}

void PppoeClient::ReceivePADS(const PppoeFrame& frame, const DiscoveryTags& tags) {
  uefi::Trace("PPPOE Receive PADS");
  if (frame.destination == kBroadcast) return Drop("PADO Destion is broadcast address");
  if (state_ != State::PadrSent) return Drop("State Error: %d", state_);
  if (frame.source != address_.concentrator) return Drop("Packet not from expected server");
  for (size_t i = 0; i < tags.service_names.size(); ++i) {
    if (i > 0) uefi::Trace("more than one service name received");
    uefi::Trace("ServiceName = %a", uefi::AsciiTextIn(tags.service_names[i]));
  }
  if (tags.host_uniq_length) {
    return Drop("Host-Uniq tag has wrong length: %d", *tags.host_uniq_length);
  }
  if (!tags.host_uniq || tags.service_names.empty()) return;
  if (tags.host_uniq != PPPOEHostUniq) return Drop("wrong Host-Uniq: 0x%x", *tags.host_uniq);
  if (tags.error) return Drop("ErrorType: %04x", *tags.error);

  address_.session_id = frame.session_id;
  state_ = State::Session;
  if (!IsOurService(tags.service_names.back())) {
    failed_ = true;
    return PPPOETerminate();
  }
  ppp_.Listen();
}

void PppoeClient::ReceivePADT(const PppoeFrame& frame) {
  if (frame.destination == kBroadcast) return Drop("PADT Destion is broadcast address");
  if (frame.session_id == 0) return Drop("PADT with 0 session id");
  if (state_ != State::Session) return Drop("State Error: %d", state_);
  if (frame.source != address_.concentrator) return Drop("Packet not from expected server");
  uefi::Trace("PPPOEReceivePADT");
  if (frame.session_id != address_.session_id) return;
  state_ = State::Terminated;
  failed_ = true;
}

void PppoeClient::ReceiveSessionPacket(const PppoeFrame& frame) {
  uefi::Trace("Receive Session Phase");
  if (state_ != State::Session) return Drop("State Error: %d", state_);
  if (frame.code != PppoeCode::Session) return Drop("Session stage packet with non-0 code");
  if (frame.session_id != address_.session_id) return Drop("Session id is no match");
  if (frame.source != address_.concentrator) return Drop("Packet not from expected server");
  if (frame.destination != address_.own) return Drop("Packet is not directly for us");
  ++session_packets_;
  ppp_.PppInterpret(frame.payload);
}

void PppoeClient::BeginStep(State step) {
  state_ = step;
  resends_ = 0;
  SendRequest();
}

void PppoeClient::SendRequest() {
  const bool initiating = state_ == State::PadiSent;
  uefi::Trace(initiating ? "PPPOE PADI" : "PPPOE PADR");
  uefi::Bytes tags;
  AddPppoeTag(tags, PppoeTag::ServiceName, uefi::ElementBytes(kServiceName));
  AddPppoeTag(tags, PppoeTag::HostUniq, uefi::BytesOf(++PPPOEHostUniq));
  if (ac_cookie_) AddPppoeTag(tags, PppoeTag::AcCookie, *ac_cookie_);
  PPPOE_Send_Frame(initiating ? PppoeCode::Padi : PppoeCode::Padr, tags);
}

void PppoeClient::SendPADT() {
  uefi::Trace("PPPOE PADT");
  PPPOE_Send_Frame(PppoeCode::Padt, {});
}

void PppoeClient::SendPpp(PppProtocol protocol, uefi::ByteView packet) const {
  uefi::Bytes payload;
  uefi::AppendBigEndian(payload, static_cast<uint16_t>(protocol), 2);
  uefi::Append(payload, packet);
  PPPOE_Send_Frame(PppoeCode::Session, payload);
}

void PppoeClient::PPPOE_Send_Frame(PppoeCode code, uefi::ByteView payload) const {
  const PppoeFrame frame{
      .destination = address_.concentrator,
      .source = address_.own,
      .ether_type = code == PppoeCode::Session ? EtherType::Session : EtherType::Discovery,
      .code = code,
      .session_id = address_.session_id,
      .payload = payload,
  };
  frame.Trace("PPPOE_Send_Frame");
  sender_(frame.Serialize());
}

}  // namespace net
