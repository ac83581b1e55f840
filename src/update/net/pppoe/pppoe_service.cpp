#include "update/net/pppoe/pppoe_service.h"

#include "uefi/pool.h"
#include "uefi/text.h"
#include "update/net/completion.h"
#include "update/net/traced.h"

namespace net {
namespace {

using platform::TarnPppoeData;
using Phase = PppControl::Phase;
using State = PppoeClient::State;

constexpr uefi::Duration kTick = uefi::Milliseconds(500);
constexpr uefi::Duration kPhaseLimit = uefi::Seconds(30);

/// The record stays installed for the rest of the boot, because other drivers keep its address.
uefi::Result<TarnPppoeData*> FindOrInstallRecord(EFI_HANDLE image) {
  if (auto* record = uefi::Locate<TarnPppoeData>()) return record;
  auto buffer = uefi::PoolBuffer::Allocate(sizeof(TarnPppoeData));
  if (!buffer) return buffer.error();
  const EFI_STATUS status = uefi::Install(image, buffer->data(), TarnPppoeData::kGuid);
  uefi::Trace("TarnPppoeData InstallProtocolInterface Status=%r", status);
  if (EFI_ERROR(status)) return uefi::Error{status};
  return reinterpret_cast<TarnPppoeData*>(buffer->release());
}

}  // namespace

PPPOEService::~PPPOEService() {
  Stop();
  uefi::Wipe(uefi::MutableBytesOf(account_.Login_Password));
}

EFI_STATUS PPPOEService::Init(EFI_HANDLE card) {
  RETURN_IF_ERROR(Traced("PPPOE Environment Init Fail = %r", PppoeEnvironmentInit(card)));
  RETURN_IF_ERROR(Traced("Init create Callback event = %r", StartTimer()));
  uefi::Trace("PPPOE Environment Success");
  return EFI_SUCCESS;
}

EFI_STATUS PPPOEService::Discovery() {
  uefi::Trace("PPPOE Discovery Phase");
  {
    const uefi::RaisedTpl client_level(TPL_CALLBACK);
    for (FramePort* port : {&discovery_port_, &session_port_}) {
      RETURN_IF_ERROR(port->StartReceiving([this](uefi::ByteView frame) { OnFrame(frame); }));
    }
    client_->Discover();
  }
  while (client_->state() == State::PadiSent || client_->state() == State::PadrSent) Pause();
  return Traced("Discovery fail",
                client_->state() == State::Session ? EFI_SUCCESS : EFI_UNSUPPORTED);
}

EFI_STATUS PPPOEService::Session(EFI_IPv4_ADDRESS& local_address, EFI_IPv4_ADDRESS& dns_server) {
  uefi::Trace("PPPOE Session Phase start");
  {
    const uefi::RaisedTpl client_level(TPL_CALLBACK);
    if (client_->state() != State::Session) return EFI_NOT_READY;
    client_->ppp().Start();
  }
  for (Phase phase : {Phase::Authentication, Phase::Network, Phase::Up}) {
    RETURN_IF_ERROR(WaitForPhase(phase));
  }

  const uefi::RaisedTpl client_level(TPL_CALLBACK);
  RETURN_IF_ERROR(SessionFailure());
  local_address = client_->ppp().ipcp().own_address();
  dns_server = client_->ppp().ipcp().dns_server();
  uefi::Trace("!!PPP Connect IpConfig!!");
  return Traced("Init_MnpConfig = %r", Init_MnpConfig());
}

EFI_STATUS PPPOEService::Stop() {
  if (!timer_) return EFI_SUCCESS;
  uefi::Trace("PPPOE_Stop start");
  {
    const uefi::RaisedTpl client_level(TPL_CALLBACK);
    timer_.Close();
    Unpublish();
    client_->PPPOETerminate();
  }
  discovery_port_.Close();
  session_port_.Close();
  return ip4_.Close();
}

EFI_STATUS PPPOEService::PppoeEnvironmentInit(EFI_HANDLE card) {
  uefi::Trace("PPPOE Environment Init");
  RETURN_IF_ERROR(discovery_port_.Open(card, image_, EtherType::Discovery));
  RETURN_IF_ERROR(session_port_.Open(card, image_, EtherType::Session));
  RETURN_IF_ERROR(Traced("Create Ip Child Handle Fail = %r", ip4_.Open(card, image_)));
  uefi::Trace("ConfigPtr->Login_Name = %a", uefi::AsciiTextIn(uefi::BytesOf(account_.Login_Name)));
  client_.emplace(discovery_port_.own_address(), account_,
                  [this](uefi::Bytes frame) { discovery_port_.Send(std::move(frame)); });
  return EFI_SUCCESS;
}

EFI_STATUS PPPOEService::StartTimer() {
  auto timer = uefi::Event::Timer(
      [](EFI_EVENT, void* client) { static_cast<PppoeClient*>(client)->PppoeTimerTick(); },
      &*client_);
  if (!timer) return timer.status();
  timer_ = *std::move(timer);
  return timer_.StartPeriodic(kTick);
}

void PPPOEService::OnFrame(uefi::ByteView frame) {
  client_->Receive_PPPOE_Frame(frame);
  if (client_->state() == State::Terminated) Unpublish();
}

EFI_STATUS PPPOEService::WaitForPhase(Phase phase) {
  EFI_STATUS failure = EFI_SUCCESS;
  const auto settled = [&] {
    const uefi::RaisedTpl client_level(TPL_CALLBACK);
    failure = SessionFailure();
    return EFI_ERROR(failure) || client_->ppp().phase() >= phase;
  };
  RETURN_IF_ERROR(Traced("PPPOE Session Phase = %r", WaitUntil(settled, kPhaseLimit, Pause)));
  return failure;
}

EFI_STATUS PPPOEService::SessionFailure() {
  switch (client_->ppp().failure()) {
    case PppFailure::Lcp: return Traced("LCP_FAIL", EFI_UNSUPPORTED);
    case PppFailure::Pap: return Traced("PAP_FAIL", EFI_INVALID_PARAMETER);
    case PppFailure::Chap: return Traced("CHAP_FAIL", EFI_INVALID_PARAMETER);
    case PppFailure::Ipcp: return Traced("IPCP_FAIL", EFI_UNSUPPORTED);
    case PppFailure::None: break;
  }
  return client_->state() == State::Session ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS PPPOEService::Init_MnpConfig() {
  const auto record = FindOrInstallRecord(image_);
  if (!record) return record.status();
  const auto& [own, concentrator, session_id] = client_->address();
  published_ = *record;
  *published_ = {
      .valid = 1,
      .ClientAddress = own,
      .ServerAddress = concentrator,
      .reserved = published_->reserved,
      .ether_type = static_cast<uint16_t>(EtherType::Session),
      .version_and_type = PppoeFrame::kVersionAndType,
      .code = static_cast<uint8_t>(PppoeCode::Session),
      .session_id = {static_cast<uint8_t>(session_id >> 8), static_cast<uint8_t>(session_id)},
      .ppp_protocol = static_cast<uint16_t>(PppProtocol::Ipv4),
  };
  uefi::Trace("IpConfigPtr->ClientAddress = %a", HexBytes(own));
  uefi::Trace("IpConfigPtr->ServerAddress = %a", HexBytes(concentrator));
  return EFI_SUCCESS;
}

void PPPOEService::Unpublish() {
  if (TarnPppoeData* record = std::exchange(published_, nullptr)) record->valid = 0;
}

}  // namespace net
