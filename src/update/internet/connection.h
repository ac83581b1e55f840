#pragma once

#include <memory>
#include <string>

#include "uefi/pool.h"
#include "update/net/dns/dns_context.h"
#include "update/net/http/http_client.h"
#include "update/net/pppoe/pppoe_service.h"

namespace update {

enum class InternetUpdateMode { Cable = 1, Pppoe = 2, FixedIp = 3 };

struct Addresses {
  EFI_IPv4_ADDRESS station;
  EFI_IPv4_ADDRESS subnet_mask;
  EFI_IPv4_ADDRESS gateway;
  EFI_IPv4_ADDRESS dns_server;
};

/// What the user has chosen and entered.
struct ConnectionSettings {
  InternetUpdateMode mode = InternetUpdateMode::Cable;
  net::PppoeConfig account = {};
  Addresses fixed = {};
};

/// A connection to the update server through all layers of the network stack. Destroying it takes
/// every one of them down.
class Connection {
 public:
  /// Obtains an address, resolves the server's name and connects to it. Of two network cards, the
  /// second is tried when the first fails.
  static uefi::Result<std::unique_ptr<Connection>> ConnectNetwork(
      EFI_HANDLE image, const ConnectionSettings& settings);

  ~Connection();

  /// Fetches this model's index. Nothing when it lists no version above the running one.
  uefi::Result<std::optional<net::IndexFileEntry>> FindNewerVersion();

  /// Downloads and unpacks a file, and copies it to the USB drives. The bytes last until the next
  /// download.
  uefi::Result<uefi::ByteView> Download(const net::IndexFileEntry& file);
  /// Of the download that is running, if its size is known.
  std::optional<size_t> DownloadPercentage() const;

 private:
  explicit Connection(EFI_HANDLE image);

  EFI_STATUS ConnectByCable();
  EFI_STATUS ConnectByPppoe(const net::PppoeConfig& account);
  EFI_STATUS ConnectWithFixedAddresses(const Addresses& fixed);
  EFI_STATUS Dial(EFI_HANDLE card, const net::PppoeConfig& account);
  void HangUp();

  /// The steps that follow once the card of that index has its addresses.
  EFI_STATUS ReachServer(size_t card_index);
  EFI_STATUS ResolveServer(EFI_HANDLE card, const EFI_IP4_IPCONFIG_DATA& routes);

  net::Interfaces stack_;
  std::string UpdateServerHost;
  std::string index_path_;
  Addresses addresses_{};
  std::unique_ptr<net::PPPOEService> pppoe_;
  std::unique_ptr<net::HttpContext> http_;
};

}  // namespace update
