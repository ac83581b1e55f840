#include "update/net/dns/dns_context.h"

#include "update/net/dns/dns_message.h"
#include "update/net/interfaces.h"
#include "update/net/time_seeded_id.h"

namespace net {
namespace {

constexpr uint16_t kDnsPort = 53;
constexpr uint8_t kTimeToLive = 64;
constexpr uefi::Duration kTimeout = uefi::Seconds(10);

}  // namespace

EFI_STATUS DnsContext::Connect(EFI_HANDLE device, Routes routes) {
  if (!device) return EFI_ABORTED;
  uefi::Trace("DNS Connect start");
  RETURN_IF_ERROR(Traced("Initialize UDP4 Instance Data Fail", completion_.Create()));
  RETURN_IF_ERROR(Traced("Open Udp4 Protocol Fail", udp_.Open(device, image_)));
  RETURN_IF_ERROR(Traced("Configure UDP4 Instance Fail", ConfigureUdp4()));
  return Traced("DNS add route table fail", AddRoutes(udp_.get(), routes));
}

EFI_STATUS DnsContext::Resolve(std::string_view host_name, EFI_IPv4_ADDRESS& address) {
  if (!udp_) return EFI_NOT_STARTED;
  const auto transaction_id = static_cast<uint16_t>(TimeSeededId());
  uefi::Trace("DNS_GetIPbyName TransactionID = %X", transaction_id);
  auto query = BuildDnsQuery(transaction_id, host_name);
  if (!query) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(Traced("DNSTransmit Fail", DNSTransmit(*query)));

  uefi::Trace("DNS Receive");
  const auto reply = UDPReceive();
  if (!reply) return Traced("DNS Receive Fail: %r", reply.status());
  uefi::Trace("RxData = %a", HexBytes(*reply));
  const auto answer = ParseDnsResponse(*query, *reply);
  if (!answer) return kDnsReplyRejected;
  address = *answer;
  uefi::Trace("RemoteIP = %a", ToText(address));
  return EFI_SUCCESS;
}

EFI_STATUS DnsContext::ConfigureUdp4() {
  const EFI_UDP4_CONFIG_DATA config{
      .AcceptBroadcast = true,
      .AllowDuplicatePort = true,
      .TimeToLive = kTimeToLive,
      .StationAddress = station_,
      .SubnetMask = subnet_mask_,
      .RemoteAddress = server_,
      .RemotePort = kDnsPort,
  };
  uefi::Trace("SubnetMask = %a ", ToText(subnet_mask_));
  return udp_->Configure(udp_.get(), &config);
}

EFI_STATUS DnsContext::DNSTransmit(uefi::MutableByteView query) {
  uefi::Trace("DNS TransferData = %a", HexBytes(query));
  const auto size = static_cast<uint32_t>(query.size());
  EFI_UDP4_TRANSMIT_DATA data{nullptr, nullptr, size, 1, {{size, query.data()}}};
  EFI_UDP4_COMPLETION_TOKEN token{completion_.Arm(), EFI_NOT_READY, {.TxData = &data}};
  RETURN_IF_ERROR(udp_->Transmit(udp_.get(), &token));
  return Finish(token);
}

uefi::Result<uefi::Bytes> DnsContext::UDPReceive() {
  EFI_UDP4_COMPLETION_TOKEN token{completion_.Arm(), EFI_NOT_READY, {}};
  EFI_STATUS status = udp_->Receive(udp_.get(), &token);
  if (!EFI_ERROR(status)) status = Finish(token);
  if (EFI_ERROR(status)) return uefi::Error{status};

  const EFI_UDP4_RECEIVE_DATA& datagram = *token.Packet.RxData;
  uefi::Bytes reply;
  for (const auto& [size, buffer] : std::span(datagram.FragmentTable, datagram.FragmentCount)) {
    uefi::Append(reply, {static_cast<const uint8_t*>(buffer), size});
  }
  gBS->SignalEvent(datagram.RecycleSignal);
  return reply;
}

EFI_STATUS DnsContext::Finish(EFI_UDP4_COMPLETION_TOKEN& token) {
  const EFI_STATUS waited = completion_.Wait(udp_.get(), kTimeout);
  if (!EFI_ERROR(waited)) return token.Status;
  udp_->Cancel(udp_.get(), &token);
  return waited;
}

}  // namespace net
