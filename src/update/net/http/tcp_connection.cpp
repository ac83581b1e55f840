#include "update/net/http/tcp_connection.h"

namespace net {
namespace {

constexpr uefi::Duration kSilenceLimit = uefi::Seconds(60);
constexpr uint8_t kTimeToLive = 128;

constexpr EFI_TCP4_OPTION kOptions = {
    .ReceiveBufferSize = 0xFFFF,
    .SendBufferSize = 0xFFFF,
    .MaxSynBackLog = 5,
    .ConnectionTimeout = 15,
    .DataRetries = 12,
    .FinTimeout = 2,
    .TimeWaitTimeout = 1,
    .KeepAliveProbes = 6,
    .KeepAliveTime = 7200,
    .KeepAliveInterval = 30,
    .EnableNagle = true,
};

/// An address as the 32-bit number that its four bytes make in memory.
uint32_t AsNumber(const EFI_IPv4_ADDRESS& address) {
  return static_cast<uint32_t>(uefi::LoadLittleEndian(uefi::BytesOf(address)));
}

/// Gives the instance the routes that have a gateway, in their order.
EFI_STATUS AddTcp4Routes(EFI_TCP4_PROTOCOL* tcp, Routes routes) {
  uefi::Trace("HTTP Route");
  uefi::Trace("RouteTableSize=%x", routes.size());
  for (size_t index = 0; index < routes.size(); ++index) {
    const auto& [subnet, mask, gateway] = routes[index];
    if (gateway == kNoAddress) continue;
    uefi::Trace("SubnetAddress[%x]=%x", index, AsNumber(subnet));
    uefi::Trace("SubnetMask[%x]=%x", index, AsNumber(mask));
    uefi::Trace("GatewayAddress[%x]=%x", index, AsNumber(gateway));
    RETURN_IF_ERROR(Traced("TCP Add Route Fail, Status = %r",
                           tcp->Routes(tcp, false, &subnet, &mask, &gateway)));
  }
  return EFI_SUCCESS;
}

}  // namespace

template <typename Token>
EFI_STATUS TcpConnection::Run(EFI_STATUS (*EFI_TCP4_PROTOCOL::*service)(EFI_TCP4_PROTOCOL*, Token*),
                              Token token) {
  if (!tcp_) return EFI_NOT_STARTED;
  token.CompletionToken = {completion_.Arm(), EFI_NOT_READY};
  RETURN_IF_ERROR((tcp_.get()->*service)(tcp_.get(), &token));
  const EFI_STATUS waited = completion_.Wait(tcp_.get(), kSilenceLimit);
  if (!EFI_ERROR(waited)) return token.CompletionToken.Status;

  // Not every TCP driver can cancel, but none keeps a token of an instance that is gone.
  tcp_->Cancel(tcp_.get(), &token.CompletionToken);
  tcp_.Close();
  return waited;
}

EFI_STATUS TcpConnection::Connect(EFI_HANDLE device, Routes routes, EFI_IPv4_ADDRESS server,
                                  uint16_t port) {
  device_ = device;
  routes_.assign(routes.begin(), routes.end());
  server_ = server;
  port_ = port;
  return Reconnect();
}

EFI_STATUS TcpConnection::Reconnect() {
  ended_ = true;
  if (!device_) return EFI_NOT_STARTED;
  // Destroying the instance resets what is left of an older connection.
  tcp_.Close();
  if (!completion_.created()) {
    RETURN_IF_ERROR(Traced("Initialize Instance Data Fail", completion_.Create()));
  }
  RETURN_IF_ERROR(Traced("Open Tcp4 Protocol Fail", tcp_.Open(device_, image_)));
  RETURN_IF_ERROR(Traced("Configure Instance Fail", ConfigureTcp4()));
  if (!routes_.empty()) {
    RETURN_IF_ERROR(Traced("HTTP add route table fail", AddTcp4Routes(tcp_.get(), routes_)));
  }
  uefi::Trace("TCP Connect");
  RETURN_IF_ERROR(Traced("Connect to Flag Fail=%r",
                         Run(&EFI_TCP4_PROTOCOL::Connect, EFI_TCP4_CONNECTION_TOKEN{})));
  ended_ = false;
  return EFI_SUCCESS;
}

bool TcpConnection::IsOpen() {
  if (!tcp_ || ended_) return false;
  auto state = EFI_TCP4_CONNECTION_STATE::Established;
  if (tcp_->GetModeData &&
      !EFI_ERROR(tcp_->GetModeData(tcp_.get(), &state, nullptr, nullptr, nullptr, nullptr))) {
    ended_ = state != EFI_TCP4_CONNECTION_STATE::Established;
  }
  return !ended_;
}

EFI_STATUS TcpConnection::Noted(EFI_STATUS status) {
  if (status == EFI_CONNECTION_FIN || status == EFI_CONNECTION_RESET || status == EFI_ABORTED ||
      status == EFI_TIMEOUT || status == EFI_NOT_STARTED)
    ended_ = true;
  return status;
}

EFI_STATUS TcpConnection::Send(uefi::ByteView bytes) {
  const auto size = static_cast<uint32_t>(bytes.size());
  EFI_TCP4_TRANSMIT_DATA data{
      .Push = true,
      .Urgent = false,
      .DataLength = size,
      .FragmentCount = 1,
      .FragmentTable = {{size, const_cast<uint8_t*>(bytes.data())}},
  };
  return Noted(Run(&EFI_TCP4_PROTOCOL::Transmit, EFI_TCP4_IO_TOKEN{{}, {.TxData = &data}}));
}

uefi::Result<uefi::ByteView> TcpConnection::Receive(uefi::MutableByteView buffer) {
  const auto room = static_cast<uint32_t>(buffer.size());
  EFI_TCP4_RECEIVE_DATA data{false, room, 1, {{room, buffer.data()}}};
  const EFI_STATUS status =
      Noted(Run(&EFI_TCP4_PROTOCOL::Receive, EFI_TCP4_IO_TOKEN{{}, {.RxData = &data}}));
  if (EFI_ERROR(status)) return uefi::Error{status};
  return uefi::ByteView(buffer.first(data.FragmentTable[0].FragmentLength));
}

EFI_STATUS TcpConnection::Close() {
  ended_ = true;
  device_ = nullptr;
  RETURN_IF_ERROR(Run(&EFI_TCP4_PROTOCOL::Close, EFI_TCP4_CLOSE_TOKEN{{}, false}));
  uefi::Trace("Debug: Close TCP4 Protocol");
  uefi::Trace("Debug: Destroy child");
  RETURN_IF_ERROR(Traced("TcpSb->DestroyChild() = %r", tcp_.Close()));
  uefi::Trace("Debug: Destroy child success");
  return EFI_SUCCESS;
}

EFI_STATUS TcpConnection::ConfigureTcp4() {
  config_ = {
      .TimeToLive = kTimeToLive,
      .AccessPoint = {.StationAddress = station_,
                      .SubnetMask = subnet_mask_,
                      .RemoteAddress = server_,
                      .RemotePort = port_,
                      .ActiveFlag = true},
      .ControlOption = &kOptions,
  };
  uefi::Trace("RemoteAddr = %a ", ToText(server_));
  uefi::Trace("RemotePort = %d", port_);
  return Traced("TCP Configure Fail", tcp_->Configure(tcp_.get(), &config_));
}

}  // namespace net
