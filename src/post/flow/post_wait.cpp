#include "post/flow/post_wait.h"

#include "engine/hooks.h"
#include "engine/post_context.h"
#include "engine/support_routines.h"
#include "engine/variable_cache.h"
#include "platform/hardware.h"
#include "platform/post_signals.h"
#include "uefi/byte_reader.h"
#include "uefi/event.h"

namespace post {
namespace {

constexpr uint16_t kDefaultSeconds = 10;
/// From here on the tenths would come too close to `kForever`.
constexpr uint16_t kTooManySeconds = 6553;

constexpr uint16_t kKeyboardStatusPort = 0x64;
constexpr uint8_t kKeyboardOutputFull = 0x01;
constexpr uint16_t kPostCodePort = 0x80;

void PollUntil(const uefi::Event* time_is_up) {
  while (!engine::post_context.HasRequest() && !(time_is_up && time_is_up->Check())) {
    engine::PostKeyPollHook();
    engine::InvokeHook(engine::HOOK_POST_WAIT_TICK);
  }
}

}  // namespace

PostTimeout ReadPostTimeout() {
  auto seconds = uefi::ReadAt<uint16_t>(engine::GetVariableValue(engine::var::kPostTimeout));
  if (!seconds) {
    seconds = kDefaultSeconds;
    engine::VarSetValue(engine::var::kPostTimeout, uefi::BytesOf(kDefaultSeconds));
  }
  if (*seconds == PostTimeout::kForever) return {PostTimeout::kForever};
  if (*seconds >= kTooManySeconds) return {PostTimeout::kForever - 1};
  return {static_cast<uint16_t>(*seconds * 10)};
}

void WaitForHotKeys(PostTimeout timeout) {
  engine::SignalEventGuid(platform::PostWaitStartSignal);
  if (timeout.tenths == PostTimeout::kForever) {
    PollUntil(nullptr);
  } else if (timeout.tenths != 0) {
    const auto countdown = uefi::Event::After(uefi::Milliseconds(100 * timeout.tenths));
    if (countdown) PollUntil(&*countdown);
  }
  engine::SignalEventGuid(platform::PostWaitEndSignal);
}

void ProbeKeyboardController() {
  const uint8_t status = platform::ReadPort8(kKeyboardStatusPort);
  if (!(status & kKeyboardOutputFull)) return;
  const auto poll = uefi::Event::Timer(engine::PostKeyPollHook);
  if (poll) poll->StartPeriodic(uefi::Milliseconds(100));
  platform::WritePort8(kPostCodePort, status);
  uefi::Stall(uefi::Seconds(1));
  engine::PostKeyPollHook();
}

}  // namespace post
