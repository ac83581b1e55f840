#pragma once

#include "uefi/protocol/network.h"
#include "update/net/ppp/control_protocol.h"

namespace net {

/// The IP control protocol (RFC 1332), with the DNS options of RFC 1877.
class IPCPService final : public ControlProtocol {
 public:
  explicit IPCPService(PppLink& link) : ControlProtocol(link, PppProtocol::Ipcp) {}

  EFI_IPv4_ADDRESS own_address() const { return own_.address; }
  EFI_IPv4_ADDRESS dns_server() const { return primary_dns_.address; }

  /// Remembers the packet that is about to be handled, for the traces of its checks.
  void NoteReceived(const PppPacket& packet);
  /// What the last check of a request, a Nak or a reject of that packet found: EFI_UNSUPPORTED
  /// for options that had to be rejected or without which there is no going on.
  EFI_STATUS check_status() const { return check_status_; }

 private:
  /// An option of our request. The address 0.0.0.0 asks the peer for one.
  struct Wish {
    bool wanted = true;
    EFI_IPv4_ADDRESS address{};
  };

  uefi::Bytes OwnOptions() const override;
  Objections CheckRequest(Options options) override;
  uefi::Bytes CheckNak(Options options) override;
  bool CheckReject(Options options) override;
  void OnOtherCode(const PppPacket& packet) override;
  void OnRejectWhileStopping(Options options) override;

  /// Null for a type that we do not know.
  Wish* WishOf(uint8_t option_type);

  uint8_t received_identifier_ = 0;
  size_t received_length_ = 0;
  EFI_STATUS check_status_ = EFI_SUCCESS;
  Wish own_;
  Wish primary_dns_;
  Wish secondary_dns_;
};

}  // namespace net
