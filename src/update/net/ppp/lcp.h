#pragma once

#include "update/net/ppp/control_protocol.h"

namespace net {

/// The link control protocol (RFC 1661). It never asks the peer to authenticate itself.
class LCPService final : public ControlProtocol {
 public:
  explicit LCPService(PppLink& link);

  /// `Pap` or `Chap`, if the peer's last request named one.
  std::optional<PppProtocol> authentication() const { return authentication_; }

  /// The MRU and a new magic number, each unless the peer has rejected it.
  void SendLcpConfigRequest() { SendConfigRequest(); }
  void SendProtocolReject(PppProtocol protocol, uefi::ByteView packet) const;

 private:
  uefi::Bytes OwnOptions() const override;
  Objections CheckRequest(Options options) override;
  uefi::Bytes CheckNak(Options options) override;
  bool CheckReject(Options options) override;
  void OnOtherCode(const PppPacket& packet) override;

  void SendLcpEchoReply(const PppPacket& request) const;

  /// Nothing once the peer has rejected the option.
  std::optional<uint16_t> mru_ = kPppoeMru;
  /// 0 once the peer has rejected the option. Only Echo-Replies carry it: each request has a new
  /// one.
  uint32_t magic_number_;
  std::optional<PppProtocol> authentication_;
};

}  // namespace net
