#pragma once

#include <algorithm>
#include <functional>

#include "update/net/ppp/ppp_packet.h"

namespace net {

/// The way out that the protocols of one PPP session share.
class PppLink {
 public:
  using Sender = std::function<void(PppProtocol protocol, uefi::ByteView packet)>;

  explicit PppLink(Sender sender) : sender_(std::move(sender)) {}

  uint8_t NewIdentifier() { return ++identifier_; }

  /// Cuts what does not fit a frame, which only a quoted packet in a rejection can need.
  void Send(PppProtocol protocol, PppPacket packet) const {
    constexpr size_t kRoom = kPppoeMru - PppPacket::kHeaderSize;
    packet.data = packet.data.first(std::min(packet.data.size(), kRoom));
    sender_(protocol, packet.Serialize());
  }

 private:
  Sender sender_;
  uint8_t identifier_ = 0;
};

/// Says when an unanswered request is due again: every three seconds, ten times in all.
class RequestTimer {
 public:
  enum class Due { Nothing, Resend, GiveUp };

  void OnSent() {
    ticks_left_ = kTicksPerRequest;
    ++sent_;
  }

  void OnAnswered() { *this = {}; }

  /// Counts half a second.
  Due Tick() {
    if (ticks_left_ == 0 || --ticks_left_ > 0) return Due::Nothing;
    return sent_ < kMaxRequests ? Due::Resend : Due::GiveUp;
  }

 private:
  static constexpr unsigned kTicksPerRequest = 6;
  static constexpr unsigned kMaxRequests = 10;

  unsigned ticks_left_ = 0;
  unsigned sent_ = 0;
};

}  // namespace net
