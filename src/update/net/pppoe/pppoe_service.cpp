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

constexpr uint8_t kServiceName[] = {'B', 'I', 'O', 'S'};
/// The LCP request holds an MRU option of 4 bytes and a magic number of 6 behind its header.
constexpr uint16_t kLcpRequestLength = 4 + 4 + 6;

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

/// Fills in what `PPPOEInit` gives every configuration.
void InitConfig(PppoeConfig& config) {
  config.ServiceName = kServiceName;
  config.ServiceNameLength = sizeof(kServiceName);
  config.LcpRequestLength = kLcpRequestLength;
  config.Mru = kPppoeMru;
  config.AccmWanted = 0;
  config.MruWanted = 1;
  config.NameLength =
      static_cast<uint8_t>(uefi::AsciiTextIn(uefi::BytesOf(config.Login_Name)).size());
  config.PasswordLength =
      static_cast<uint8_t>(uefi::AsciiTextIn(uefi::BytesOf(config.Login_Password)).size());
}

}  // namespace

/// Gives a `PppoeClient` its frames and its timer, waits for it, and keeps the record up to date.
class PppoeSession {
 public:
  explicit PppoeSession(PPPOEService& record) : record_(record) {}
  ~PppoeSession() { Stop(); }

  EFI_STATUS Init(EFI_HANDLE card);
  EFI_STATUS Discovery();
  EFI_STATUS Session(EFI_IPv4_ADDRESS& local_address, EFI_IPv4_ADDRESS& dns_server);
  EFI_STATUS Stop();

  void OnFrame(uefi::ByteView frame);

 private:
  EFI_STATUS PppoeEnvironmentInit(EFI_HANDLE card);
  EFI_STATUS StartTimer();
  static void PppoeTimerTick(EFI_EVENT, void* session);
  EFI_STATUS WaitForPhase(Phase phase);
  /// EFI_SUCCESS while nothing has failed.
  EFI_STATUS SessionFailure();
  EFI_STATUS Init_MnpConfig();
  void Unpublish();
  /// Copies the state of the connection into the record.
  void Publish();

  PPPOEService& record_;
  std::optional<PppoeClient> client_;
  // An instance receives one type of frame, and a session needs both: a PADT is a discovery frame.
  FramePort discovery_port_;
  FramePort session_port_;
  ServiceChild<EFI_IP4_PROTOCOL> ip4_;
  uefi::Event timer_;
  PppoeReceiveContext receive_context_{};
  platform::TarnPppoeData* published_ = nullptr;
};

EFI_STATUS PppoeSession::Init(EFI_HANDLE card) {
  RETURN_IF_ERROR(Traced("PPPOE Environment Init Fail = %r", PppoeEnvironmentInit(card)));
  uefi::Trace("Init Event Start");
  RETURN_IF_ERROR(Traced("Init create Callback event = %r", StartTimer()));
  Publish();
  uefi::Trace("PPPOE Environment Success");
  return EFI_SUCCESS;
}

EFI_STATUS PppoeSession::Discovery() {
  uefi::Trace("PPPOE Discovery Phase");
  {
    const uefi::RaisedTpl client_level(TPL_CALLBACK);
    uefi::Trace("PPPOE Pre Receive");
    for (FramePort* port : {&discovery_port_, &session_port_}) {
      RETURN_IF_ERROR(port->StartReceiving([this](uefi::ByteView frame) { OnFrame(frame); }));
    }
    client_->Discover();
    Publish();
  }
  while (client_->state() == State::PadiSent || client_->state() == State::PadrSent) Pause();
  return Traced("Discovery fail",
                client_->state() == State::Session ? EFI_SUCCESS : EFI_UNSUPPORTED);
}

EFI_STATUS PppoeSession::Session(EFI_IPv4_ADDRESS& local_address, EFI_IPv4_ADDRESS& dns_server) {
  uefi::Trace("PPPOE Session Phase start");
  {
    const uefi::RaisedTpl client_level(TPL_CALLBACK);
    if (client_->state() != State::Session) return EFI_NOT_READY;
    client_->ppp().Start();
    Publish();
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

EFI_STATUS PppoeSession::Stop() {
  if (!timer_) return EFI_SUCCESS;
  uefi::Trace("PPPOE_Stop start");
  {
    const uefi::RaisedTpl client_level(TPL_CALLBACK);
    timer_.Close();
    Unpublish();
    uefi::Trace("PPPOE Stop");
    client_->PPPOETerminate();
  }
  discovery_port_.Close();
  session_port_.Close();
  const EFI_STATUS status = ip4_.Close();
  Publish();
  return status;
}

EFI_STATUS PppoeSession::PppoeEnvironmentInit(EFI_HANDLE card) {
  uefi::Trace("PPPOE Environment Init");
  uefi::Trace("Create Mnp Child Handle");
  uefi::Trace("Include Mnp Configuration Table");
  RETURN_IF_ERROR(discovery_port_.Open(card, record_.ImageHandle, EtherType::Discovery));
  RETURN_IF_ERROR(session_port_.Open(card, record_.ImageHandle, EtherType::Session));
  RETURN_IF_ERROR(Traced("Create Ip Child Handle Fail = %r", ip4_.Open(card, record_.ImageHandle)));
  uefi::Trace("Init PPPOE Configuratrion Table");
  InitConfig(record_.Config);
  uefi::Trace("ConfigPtr->Login_Name = %a",
              uefi::AsciiTextIn(uefi::BytesOf(record_.Config.Login_Name)));
  uefi::Trace("Init PPPOE Address");
  client_.emplace(discovery_port_.own_address(), record_.Config,
                  [this](uefi::Bytes frame) { discovery_port_.Send(std::move(frame)); });
  receive_context_ = {
      .FrameHandler =
          [](PPPOEService* service, const uint8_t* frame, size_t size) {
            const uefi::RaisedTpl client_level(TPL_CALLBACK);
            service->session->OnFrame({frame, size});
          },
      .Service = &record_,
      .Token = nullptr,
  };
  uefi::Trace("End init environment");
  return EFI_SUCCESS;
}

EFI_STATUS PppoeSession::StartTimer() {
  auto timer = uefi::Event::Timer(PppoeTimerTick, this);
  if (!timer) return timer.status();
  timer_ = *std::move(timer);
  return timer_.StartPeriodic(kTick);
}

void PppoeSession::PppoeTimerTick(EFI_EVENT, void* context) {
  auto& session = *static_cast<PppoeSession*>(context);
  session.client_->PppoeTimerTick();
  session.Publish();
}

void PppoeSession::OnFrame(uefi::ByteView frame) {
  uefi::Trace("~~PPPOE Frame Received~~");
  const bool is_discovery = frame.size() > 13 && frame[12] == 0x88 && frame[13] == 0x63;
  if (is_discovery) record_.DiscoveryFrame = frame.data();
  client_->Receive_PPPOE_Frame(frame);
  record_.DiscoveryFrame = nullptr;
  if (client_->state() == State::Terminated) Unpublish();
  Publish();
}

EFI_STATUS PppoeSession::WaitForPhase(Phase phase) {
  EFI_STATUS failure = EFI_SUCCESS;
  const auto settled = [&] {
    const uefi::RaisedTpl client_level(TPL_CALLBACK);
    failure = SessionFailure();
    return EFI_ERROR(failure) || client_->ppp().phase() >= phase;
  };
  RETURN_IF_ERROR(Traced("PPPOE Session Phase = %r", WaitUntil(settled, kPhaseLimit, Pause)));
  return failure;
}

EFI_STATUS PppoeSession::SessionFailure() {
  switch (client_->ppp().failure()) {
    case PppFailure::Lcp: return Traced("LCP_FAIL", EFI_UNSUPPORTED);
    case PppFailure::Pap: return Traced("PAP_FAIL", EFI_INVALID_PARAMETER);
    case PppFailure::Chap: return Traced("CHAP_FAIL", EFI_INVALID_PARAMETER);
    case PppFailure::Ipcp: return Traced("IPCP_FAIL", EFI_UNSUPPORTED);
    case PppFailure::None: break;
  }
  return client_->state() == State::Session ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS PppoeSession::Init_MnpConfig() {
  const auto record = FindOrInstallRecord(record_.ImageHandle);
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

void PppoeSession::Unpublish() {
  if (TarnPppoeData* record = std::exchange(published_, nullptr)) record->valid = 0;
}

void PppoeSession::Publish() {
  PPPOEService& record = record_;
  const ServiceChild<EFI_MANAGED_NETWORK_PROTOCOL>& mnp = discovery_port_.instance();
  record.MnpServiceBinding = mnp.Binding();
  record.Mnp = mnp.get();
  record.MnpChildHandle = mnp.child();
  record.Ip4ServiceBinding = ip4_.Binding();
  record.Ip4 = ip4_.get();
  record.Ip4ChildHandle = ip4_.child();
  record.SnpMode = discovery_port_.network_mode();
  record.MnpConfigData = discovery_port_.config();
  record.ReceiveToken = discovery_port_.receive_token();
  receive_context_.Token = record.ReceiveToken;
  record.ReceiveContext = record.ReceiveToken ? &receive_context_ : nullptr;
  record.TimerEvent = timer_.get();
  record.TimerNotify = timer_ ? PppoeTimerTick : nullptr;
  if (!client_) return;

  const PppoeClient& client = *client_;
  record.State = static_cast<uint16_t>(client.state());
  record.FailureCode = [&]() -> uint16_t {
    if (client.failed()) return PPPOEService::kDiscoveryFailed;
    switch (client_->ppp().failure()) {
      case PppFailure::None: return PPPOEService::kNoFailure;
      case PppFailure::Lcp: return PPPOEService::kLcpFailed;
      case PppFailure::Pap: return PPPOEService::kPapFailed;
      case PppFailure::Chap: return PPPOEService::kChapFailed;
      case PppFailure::Ipcp: return PPPOEService::kIpcpFailed;
    }
    return PPPOEService::kNoFailure;
  }();
  record.PPPOEHostUniq = client.host_uniq();
  const SessionAddress& address = client.address();
  record.Address = {.ServerAddress = address.concentrator,
                    .ClientAddress = address.own,
                    .SessionId = {static_cast<uint8_t>(address.session_id >> 8),
                                  static_cast<uint8_t>(address.session_id)}};
  record.SessionPacketCount = client.session_packets();
  record.Ppp = &client_->ppp();

  PppoeConfig& config = record.Config;
  config.ResendCount = client.resends();
  config.CurrentProtocol = static_cast<uint16_t>(client_->ppp().current_protocol());
  // What a terminated discovery found is forgotten, so that the next one starts afresh.
  const bool found = client.state() != State::Idle;
  config.ACName = found && !client.ac_name().empty() ? client.ac_name().data() : nullptr;
  config.ACNameLength = found ? static_cast<uint32_t>(client.ac_name().size()) : 0;
  config.ACCookie = found && client.ac_cookie() ? client.ac_cookie()->data() : nullptr;
  config.ACCookieLength =
      found && client.ac_cookie() ? static_cast<uint32_t>(client.ac_cookie()->size()) : 0;
}

PPPOEService::PPPOEService(EFI_HANDLE image, const PppoeConfig& config)
    : ImageHandle(image), Config(config), session(new PppoeSession(*this)) {}

PPPOEService::~PPPOEService() { delete session; }

EFI_STATUS PPPOEService::Init(EFI_HANDLE card) { return session->Init(card); }

EFI_STATUS PPPOEService::Discovery() { return session->Discovery(); }

EFI_STATUS PPPOEService::Session(EFI_IPv4_ADDRESS& local_address, EFI_IPv4_ADDRESS& dns_server) {
  return session->Session(local_address, dns_server);
}

EFI_STATUS PPPOEService::Stop() { return session->Stop(); }

}  // namespace net
