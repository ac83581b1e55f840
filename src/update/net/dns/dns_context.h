#pragma once

#include "uefi/bytes.h"
#include "uefi/protocol/udp4.h"
#include "update/net/completion.h"
#include "update/net/ipv4.h"
#include "update/net/service_child.h"

namespace net {

/// A DNS client that asks one server, over a UDP4 instance of its own.
class DnsContext {
 public:
  DnsContext(EFI_HANDLE image, EFI_HANDLE interface_handle, EFI_IPv4_ADDRESS station,
             EFI_IPv4_ADDRESS subnet_mask, EFI_IPv4_ADDRESS server)
      : image_(image),
        interface_handle_(interface_handle),
        station_(station),
        subnet_mask_(subnet_mask),
        server_(server) {}

  /// The handle of the interface that made the context.
  EFI_HANDLE interface_handle() const { return interface_handle_; }

  EFI_STATUS Connect(EFI_HANDLE device, Routes routes);

  /// Sends one query. `address` is written only with EFI_SUCCESS; a reply of no use gives
  /// `kDnsReplyRejected`, and none at all EFI_TIMEOUT.
  EFI_STATUS Resolve(std::string_view host_name, EFI_IPv4_ADDRESS& address);

 private:
  EFI_STATUS ConfigureUdp4();
  EFI_STATUS DNSTransmit(uefi::MutableByteView query);
  uefi::Result<uefi::Bytes> UDPReceive();
  /// Waits for a posted token, and takes it back if it does not complete.
  EFI_STATUS Finish(EFI_UDP4_COMPLETION_TOKEN& token);

  EFI_HANDLE image_;
  EFI_HANDLE interface_handle_;
  EFI_IPv4_ADDRESS station_;
  EFI_IPv4_ADDRESS subnet_mask_;
  EFI_IPv4_ADDRESS server_;
  Completion completion_;
  ServiceChild<EFI_UDP4_PROTOCOL> udp_;
};

}  // namespace net
