#pragma once

#include <map>
#include <memory>
#include <string>

#include "sandbox/network_card.h"

namespace test {

/// A ZIP archive of one deflated file, without the central directory.
uefi::Bytes Zip(std::string_view name, uefi::ByteView content);

/// The reply to a DNS query: an alias, then the address 192.0.2.1.
uefi::Bytes DnsReplyTo(uefi::ByteView query);

/// A network card with a DHCP, a DNS and a web server at the other end of its cable.
class UpdateServer {
 public:
  static constexpr char kIndexPath[] = "/pub/TARN/mb/idx/SK9/private/CREST-X310M-K.idx";

  UpdateServer();

  /// Lists one version in the index, and serves its archive.
  void Offer(int version, const uefi::Bytes& archive);

  sandbox::NetworkCard& card = sandbox::NetworkCard::Add();
  std::map<std::string, std::shared_ptr<const uefi::Bytes>> files;
  std::vector<std::string> requests;
};

}  // namespace test
