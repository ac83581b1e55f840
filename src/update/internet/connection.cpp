#include "update/internet/connection.h"

#include <algorithm>

#include "platform/build_settings.h"
#include "uefi/format.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace update {
namespace {

using platform::kBuildSettings;
using Cards = std::vector<EFI_HANDLE>;

/// The private server is asked unless this byte exists and is not 1.
constexpr uefi::Variable kFTMActiveFlag{u"FTMActiveFlag",
                                        "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid};

constexpr EFI_IPv4_ADDRESS kPointToPointMask{{255, 255, 255, 255}};
constexpr unsigned kResolveAttempts = 3;

/// The cards that a layer offers through its `DeviceHandle` service.
template <typename Layer>
Cards CardsOf(Layer* layer, EFI_STATUS (*list)(Layer*, size_t*, EFI_HANDLE**)) {
  size_t count = 0;
  uefi::PoolPtr<EFI_HANDLE> handles;
  if (EFI_ERROR(list(layer, &count, handles.out()))) return {};
  return {handles.get(), handles.get() + count};
}

/// Tries the first card and, of exactly two, the second. Gives the index of the one that served.
uefi::Result<size_t> TryCards(const Cards& cards,
                              const std::function<EFI_STATUS(size_t index)>& attempt) {
  if (cards.empty()) return uefi::Error{EFI_NOT_FOUND};
  size_t index = 0;
  EFI_STATUS status = attempt(index);
  if (EFI_ERROR(status) && cards.size() == 2) status = attempt(++index);
  if (EFI_ERROR(status)) return uefi::Error{status};
  return index;
}

}  // namespace

uefi::Result<std::unique_ptr<Connection>> Connection::ConnectNetwork(
    EFI_HANDLE image, const ConnectionSettings& settings) {
  std::unique_ptr<Connection> connection(new Connection(image));
  const EFI_STATUS status = [&] {
    switch (settings.mode) {
      case InternetUpdateMode::Cable: return connection->ConnectByCable();
      case InternetUpdateMode::Pppoe: return connection->ConnectByPppoe(settings.account);
      case InternetUpdateMode::FixedIp:
        return connection->ConnectWithFixedAddresses(settings.fixed);
    }
    return EFI_INVALID_PARAMETER;
  }();
  uefi::Trace("ConnectNetwork = %r", status);
  if (EFI_ERROR(status)) return uefi::Error{status};
  return connection;
}

Connection::Connection(EFI_HANDLE image) : stack_(net::InstallNetworkProtocols(image)) {
  const bool is_private = kFTMActiveFlag.ReadAs<uint8_t>().value_or(1) == 1;
  UpdateServerHost =
      is_private ? kBuildSettings.private_update_host : kBuildSettings.public_update_host;
  index_path_ = uefi::Format("/pub/TARN/mb/idx%a%a.idx", is_private ? "/SK9/private/" : "/Z2/",
                             kBuildSettings.update_model);
}

Connection::~Connection() {
  if (stack_.http->Context == http_.get())
    stack_.http->Context = stack_.download->Context = nullptr;
  // First, while the session can still carry the connection's reset.
  http_.reset();
  HangUp();
}

uefi::Result<std::optional<net::IndexFileEntry>> Connection::FindNewerVersion() {
  const EFI_STATUS status =
      stack_.http->GET_Idx(stack_.http, http_.get(), UpdateServerHost.c_str(), index_path_.c_str());
  if (EFI_ERROR(status)) return uefi::Error{status};
  // As any driver reads it: entry 0 sums the table up.
  using Found = std::optional<net::IndexFileEntry>;
  if (http_->IndexEntryCount == 0) return Found();
  const net::IndexEntry& best = http_->IdexDataptr[0];
  if (best.Version <= kBuildSettings.VersionNumber()) return Found();
  return Found(net::IndexFileEntry{.Version = best.Version,
                                   .Year = static_cast<uint8_t>(best.Year),
                                   .Month = best.Month,
                                   .Day = best.Day,
                                   .ROMPath = best.ROMPath,
                                   .Name = best.Name});
}

uefi::Result<uefi::ByteView> Connection::Download(const net::IndexFileEntry& file) {
  std::string path = uefi::Narrow(file.ROMPath + u"/" + file.Name);
  std::ranges::replace(path, '\\', '/');
  void* image = nullptr;
  uint64_t size = 0;
  const EFI_STATUS status =
      stack_.download->Download_File(stack_.download, UpdateServerHost.c_str(), path.c_str(),
                                     /*unzip=*/true, /*copy_to_usb=*/true, &image, &size);
  if (EFI_ERROR(status)) return uefi::Error{status};
  return uefi::ByteView(static_cast<const uint8_t*>(image), size);
}

std::optional<size_t> Connection::DownloadPercentage() const {
  uint64_t total = 0;
  uint64_t received = 0;
  stack_.download->GetDownloadProgress(stack_.download, &total, &received);
  if (total == 0) return std::nullopt;
  return received * 100 / total;
}

EFI_STATUS Connection::ConnectByCable() {
  const Cards cards = CardsOf(stack_.cable, stack_.cable->DeviceHandle);
  EFI_IP4_IPCONFIG_DATA lease{};
  const auto card = TryCards(
      cards, [&](size_t index) { return stack_.cable->Start(stack_.cable, cards[index], &lease); });
  if (!card) return card.status();
  const uefi::PoolPtr<EFI_IP4_ROUTE_TABLE> route(lease.RouteTable);
  addresses_ = {lease.StationAddress,
                lease.SubnetMask,
                route->GatewayAddress,
                {kBuildSettings.FallbackDnsServer}};
  return ReachServer(*card);
}

EFI_STATUS Connection::ConnectByPppoe(const net::PppoeConfig& account) {
  const Cards cards = CardsOf(stack_.pppoe, stack_.pppoe->DeviceHandle);
  const auto card = TryCards(cards, [&](size_t index) { return Dial(cards[index], account); });
  return card ? ReachServer(*card) : card.status();
}

EFI_STATUS Connection::ConnectWithFixedAddresses(const Addresses& fixed) {
  // The layers take the addresses as the HTTP layer reads them, as another caller would give them.
  const std::pair<const EFI_IPv4_ADDRESS*, EFI_IPv4_ADDRESS*> fields[] = {
      {&fixed.station, &addresses_.station},
      {&fixed.subnet_mask, &addresses_.subnet_mask},
      {&fixed.gateway, &addresses_.gateway},
      {&fixed.dns_server, &addresses_.dns_server}};
  for (const auto& [entered, read] : fields) {
    const auto& octets = entered->Addr;
    const std::u16string text =
        uefi::Format(u"%d.%d.%d.%d", octets[0], octets[1], octets[2], octets[3]);
    stack_.http->ParseIpv4Text(text.c_str(), read);
  }
  const Cards cards = uefi::HandlesWith<EFI_IP4_CONFIG_PROTOCOL>();
  return TryCards(cards, [this](size_t index) { return ReachServer(index); }).status();
}

EFI_STATUS Connection::Dial(EFI_HANDLE card, const net::PppoeConfig& account) {
  HangUp();
  net::PPPOEService* service = nullptr;
  net::PppoeConfig config = account;
  RETURN_IF_ERROR(stack_.pppoe->PPPOEInit(stack_.pppoe, card, &service, &config));
  pppoe_.reset(service);
  RETURN_IF_ERROR(stack_.pppoe->Discovery(stack_.pppoe, service));
  addresses_.subnet_mask = kPointToPointMask;
  return stack_.pppoe->Session(stack_.pppoe, service, &addresses_.station, &addresses_.dns_server);
}

void Connection::HangUp() {
  if (pppoe_) stack_.pppoe->PPPOE_Stop(stack_.pppoe, pppoe_.get());
  pppoe_.reset();
}

EFI_STATUS Connection::ReachServer(size_t card_index) {
  const Cards dns_cards = CardsOf(stack_.dns, stack_.dns->DNSDeviceHandle);
  const Cards http_cards = CardsOf(stack_.http, stack_.http->DeviceHandle);
  if (card_index >= dns_cards.size() || card_index >= http_cards.size()) return EFI_NOT_FOUND;

  // A PPPoE session has no gateway, and the layers pass over a route without one.
  EFI_IP4_ROUTE_TABLE default_route{net::kNoAddress, net::kNoAddress, addresses_.gateway};
  const EFI_IP4_IPCONFIG_DATA routes{addresses_.station, addresses_.subnet_mask, 1, &default_route};
  RETURN_IF_ERROR(ResolveServer(dns_cards[card_index], routes));

  net::HttpContext* context = nullptr;
  RETURN_IF_ERROR(
      stack_.http->HTTPInit(stack_.http, &context, &addresses_.station, &addresses_.subnet_mask));
  http_.reset(context);
  RETURN_IF_ERROR(stack_.http->HTTPConnect(stack_.http, http_cards[card_index], &routes, context));
  stack_.http->Context = stack_.download->Context = context;
  return EFI_SUCCESS;
}

EFI_STATUS Connection::ResolveServer(EFI_HANDLE card, const EFI_IP4_IPCONFIG_DATA& routes) {
  net::LocalStationAddress = addresses_.station;
  net::DnsServerAddress = addresses_.dns_server;
  EFI_STATUS status = EFI_TIMEOUT;
  for (unsigned attempt = 0; attempt < kResolveAttempts && status == EFI_TIMEOUT; ++attempt) {
    if (attempt > 0) net::DnsServerAddress = {kBuildSettings.FallbackDnsServer};
    net::DnsContext* context = nullptr;
    RETURN_IF_ERROR(stack_.dns->DNSInit(stack_.dns, &context, &addresses_.subnet_mask));
    const std::unique_ptr<net::DnsContext> owner(context);
    RETURN_IF_ERROR(stack_.dns->DNSConnect(stack_.dns, card, &routes, context));
    status = stack_.dns->GetIPbyName(stack_.dns, context, UpdateServerHost.c_str());
  }
  return status == net::kDnsReplyRejected ? EFI_NOT_FOUND : status;
}

}  // namespace update
