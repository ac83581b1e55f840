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
  RETURN_IF_ERROR(Traced("Initialize Instance Data Fail", completion_.Create()));
  RETURN_IF_ERROR(Traced("Open Tcp4 Protocol Fail", tcp_.Open(device, image_)));
  RETURN_IF_ERROR(Traced("Configure Instance Fail", ConfigureTcp4(server, port)));
  RETURN_IF_ERROR(Traced("HTTP add route table fail", AddRoutes(tcp_.get(), routes)));
  uefi::Trace("TCP Connect");
  return Traced("Connect to Flag Fail=%r",
                Run(&EFI_TCP4_PROTOCOL::Connect, EFI_TCP4_CONNECTION_TOKEN{}));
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
  return Run(&EFI_TCP4_PROTOCOL::Transmit, EFI_TCP4_IO_TOKEN{{}, {.TxData = &data}});
}

uefi::Result<uefi::ByteView> TcpConnection::Receive(uefi::MutableByteView buffer) {
  const auto room = static_cast<uint32_t>(buffer.size());
  EFI_TCP4_RECEIVE_DATA data{false, room, 1, {{room, buffer.data()}}};
  const EFI_STATUS status =
      Run(&EFI_TCP4_PROTOCOL::Receive, EFI_TCP4_IO_TOKEN{{}, {.RxData = &data}});
  if (EFI_ERROR(status)) return uefi::Error{status};
  return uefi::ByteView(buffer.first(data.FragmentTable[0].FragmentLength));
}

EFI_STATUS TcpConnection::Close() {
  RETURN_IF_ERROR(Run(&EFI_TCP4_PROTOCOL::Close, EFI_TCP4_CLOSE_TOKEN{{}, false}));
  return Traced("TcpSb->DestroyChild() = %r", tcp_.Close());
}

EFI_STATUS TcpConnection::ConfigureTcp4(EFI_IPv4_ADDRESS server, uint16_t port) {
  const EFI_TCP4_CONFIG_DATA config{
      .TimeToLive = kTimeToLive,
      .AccessPoint = {.StationAddress = station_,
                      .SubnetMask = subnet_mask_,
                      .RemoteAddress = server,
                      .RemotePort = port,
                      .ActiveFlag = true},
      .ControlOption = &kOptions,
  };
  uefi::Trace("RemoteAddr = %a ", ToText(server));
  uefi::Trace("RemotePort = %d", port);
  return tcp_->Configure(tcp_.get(), &config);
}

}  // namespace net
