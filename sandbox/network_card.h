#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/pppoe_data.h"
#include "uefi/bytes.h"
#include "uefi/protocol/network.h"

namespace sandbox {

/// A network card with the platform's managed-network, DHCP4, UDP4 and TCP4 services. No packets
/// exist below those services: the members stand for whatever is at the other end of the cable.
class NetworkCard {
 public:
  struct Lease {
    EFI_IPv4_ADDRESS address;
    EFI_IPv4_ADDRESS subnet_mask;
    EFI_IPv4_ADDRESS router;
  };

  /// What a TCP server sends in answer to a request.
  struct Response {
    uefi::Bytes bytes;
    bool then_close = false;
    /// Sent after `bytes`, and shared, so that a large file is not copied for each request.
    std::shared_ptr<const uefi::Bytes> body = nullptr;
  };

  /// The card stays for good.
  static NetworkCard& Add();

  EFI_HANDLE handle() const { return handle_; }
  /// How many instances of the services exist.
  size_t instances() const { return instances_.size(); }

  /// A frame arrives on the wire.
  void Deliver(uefi::ByteView frame);

  platform::MacAddress address{0x52, 0x54, 0, 0, 0, 1};
  /// Nothing when there is no DHCP server.
  std::optional<Lease> lease;
  std::function<void(uefi::ByteView frame)> on_frame;
  /// Gives the reply, if any.
  std::function<std::optional<uefi::Bytes>(EFI_IPv4_ADDRESS server, uefi::ByteView datagram)>
      on_datagram;
  /// Connections are refused without it.
  std::function<Response(const std::string& request)> on_request;
  /// The most that one TCP receive brings.
  size_t segment_size = 1460;

  /// The instances of the services derive from it.
  struct Instance {
    virtual ~Instance() = default;
    virtual void OnFrame(uefi::ByteView) {}
    NetworkCard* card = nullptr;
  };

 private:
  NetworkCard() = default;

  template <typename Service>
  void Offer();

  EFI_HANDLE handle_ = nullptr;
  std::map<EFI_HANDLE, Instance*> instances_;
};

}  // namespace sandbox
