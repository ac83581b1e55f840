// Proving the account to the peer, by PAP (RFC 1334) or by CHAP with MD5 (RFC 1994).
#pragma once

#include <array>
#include <string>

#include "update/net/ppp/ppp_link.h"

namespace net {

/// The account to dial in with. Each text ends at a zero.
struct PppoeConfig {
  static constexpr size_t kMaxLength = 40;

  std::array<char, kMaxLength + 1> Login_Name{};
  std::array<char, kMaxLength + 1> Login_Password{};

  ~PppoeConfig() { uefi::Wipe(uefi::MutableBytesOf(Login_Password)); }
};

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
