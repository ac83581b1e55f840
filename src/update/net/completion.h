// Waiting for the platform's asynchronous network protocols.
#pragma once

#include <functional>

#include "uefi/event.h"

namespace net {

/// Repeats `step` until `done` holds. EFI_TIMEOUT once `limit` has passed.
EFI_STATUS WaitUntil(const std::function<bool()>& done, uefi::Duration limit,
                     const std::function<void()>& step);

/// The step of a wait for which notify functions do the work.
void Pause();

/// The event of a completion token, with the flag that its notify function sets.
class Completion {
 public:
  Completion() = default;
  Completion(const Completion&) = delete;
  Completion& operator=(const Completion&) = delete;

  EFI_STATUS Create();
  bool created() const { return static_cast<bool>(event_); }

  /// Clears the flag, and gives the event for the next token.
  EFI_EVENT Arm() {
    done_ = false;
    return event_.get();
  }

  bool done() const { return done_; }

  /// Polls the protocol that has the token until it completes.
  template <typename Protocol>
  EFI_STATUS Wait(Protocol* protocol, uefi::Duration limit) const {
    return WaitUntil([this] { return done(); }, limit, [protocol] { protocol->Poll(protocol); });
  }

 private:
  uefi::Event event_;
  volatile bool done_ = false;
};

}  // namespace net
