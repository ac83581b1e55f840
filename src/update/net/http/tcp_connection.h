#pragma once

#include <vector>

#include "uefi/bytes.h"
#include "uefi/protocol/tcp4.h"
#include "update/net/completion.h"
#include "update/net/ipv4.h"
#include "update/net/service_child.h"

namespace net {

/// One outgoing TCP connection, made again when the peer has closed it. Every call waits for its
/// result; a peer that stays silent for a minute gives EFI_TIMEOUT and loses the connection.
class TcpConnection {
 public:
  TcpConnection(EFI_HANDLE image, EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS subnet_mask)
      : image_(image), station_(station), subnet_mask_(subnet_mask) {}

  EFI_STATUS Connect(EFI_HANDLE device, Routes routes, EFI_IPv4_ADDRESS server, uint16_t port);
  /// False once the peer has closed its side or reset the connection, as servers do after an
  /// answer or a while of silence, and before `Connect`.
  bool IsOpen();
  /// Makes the connection anew, to the server of the last `Connect`.
  EFI_STATUS Reconnect();
  EFI_STATUS Send(uefi::ByteView bytes);
  /// The part of `buffer` that was filled. EFI_CONNECTION_FIN once the peer has closed its side.
  uefi::Result<uefi::ByteView> Receive(uefi::MutableByteView buffer);
  /// Closes gracefully, for good. Destroying an open connection resets it.
  EFI_STATUS Close();

  /// Of the connection that was made last.
  const EFI_TCP4_CONFIG_DATA& config() const { return config_; }

 private:
  EFI_STATUS ConfigureTcp4();
  /// Notes a status that says the connection has ended.
  EFI_STATUS Noted(EFI_STATUS status);

  /// Posts a token with one of the protocol's services and waits for it.
  template <typename Token>
  EFI_STATUS Run(EFI_STATUS (*EFI_TCP4_PROTOCOL::*service)(EFI_TCP4_PROTOCOL*, Token*),
                 Token token);

  EFI_HANDLE image_;
  EFI_IPv4_ADDRESS station_;
  EFI_IPv4_ADDRESS subnet_mask_;
  EFI_HANDLE device_ = nullptr;
  std::vector<EFI_IP4_ROUTE_TABLE> routes_;
  EFI_IPv4_ADDRESS server_{};
  uint16_t port_ = 0;
  bool ended_ = true;
  EFI_TCP4_CONFIG_DATA config_{};
  Completion completion_;
  ServiceChild<EFI_TCP4_PROTOCOL> tcp_;
};

}  // namespace net
