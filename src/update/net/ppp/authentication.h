// Proving the account to the peer, by PAP (RFC 1334) or by CHAP with MD5 (RFC 1994).
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "uefi/protocol/network.h"
#include "update/net/ppp/ppp_link.h"

namespace net {

/// The account to dial in with, and what the discovery found. The caller zeroes it and fills in the
/// login; `PPPOEInit` the rest. Each text ends at a zero.
struct PppoeConfig {
  static constexpr size_t kMaxLength = 40;

  const uint8_t* ServiceName = nullptr;
  uint32_t ServiceNameLength = 0;
  const uint8_t* ACName = nullptr;
  uint32_t ACNameLength = 0;
  const uint8_t* ACCookie = nullptr;
  uint32_t ACCookieLength = 0;
  /// PADI or PADR resends in the current discovery step.
  uint32_t ResendCount = 0;
  /// The protocol being negotiated.
  uint16_t CurrentProtocol = 0;
  uint16_t LcpRequestLength = 0;
  uint16_t Mru = 0;
  uint8_t AccmWanted = 0;
  uint8_t MruWanted = 0;
  uint8_t NameLength = 0;
  uint8_t PasswordLength = 0;
  char Login_Name[kMaxLength + 1] = {};
  char Login_Password[kMaxLength + 1] = {};
  EFI_IPv4_ADDRESS IpcpPeerAddress{};
  /// What IPCP asks for: 0.0.0.0 lets the peer choose.
  EFI_IPv4_ADDRESS IpcpPrimaryDns{};
  EFI_IPv4_ADDRESS IpcpSecondaryDns{};
  /// To the size that callers allocate.
  uint8_t Reserved[8] = {};

  ~PppoeConfig() { uefi::Wipe(uefi::MutableBytesOf(Login_Password)); }
};
static_assert(std::is_standard_layout_v<PppoeConfig> && sizeof(PppoeConfig) == 160);
static_assert(offsetof(PppoeConfig, ACName) == 16 && offsetof(PppoeConfig, ACCookie) == 32 &&
              offsetof(PppoeConfig, ResendCount) == 44 &&
              offsetof(PppoeConfig, CurrentProtocol) == 48 && offsetof(PppoeConfig, Mru) == 52 &&
              offsetof(PppoeConfig, AccmWanted) == 54 && offsetof(PppoeConfig, NameLength) == 56 &&
              offsetof(PppoeConfig, Login_Name) == 58 &&
              offsetof(PppoeConfig, Login_Password) == 99 &&
              offsetof(PppoeConfig, IpcpPeerAddress) == 140 &&
              offsetof(PppoeConfig, IpcpSecondaryDns) == 148);

class Authentication {
 public:
  enum class Verdict { Pending, Accepted, Refused, Unanswered };

  Authentication(PppLink& link, const PppoeConfig& account) : link_(link), account_(account) {}
  ~Authentication();

  Verdict verdict() const { return verdict_; }

  /// Forgets the verdict, for a link that is negotiated anew.
  void Reset();
  void SendPapRequest();

  void PPP_PAP_Interpret(const PppPacket& packet);
  void PPP_CHAP_Interpret(const PppPacket& packet);
  /// Counts half a second.
  void Tick();

 private:
  void SendChapResponse(const PppPacket& challenge) const;
  void Decide(Verdict verdict);

  PppLink& link_;
  PppoeConfig account_;
  Verdict verdict_ = Verdict::Pending;
  RequestTimer pap_timer_;
};

}  // namespace net
