#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/boot_flow.h"
#include "platform/post_manager.h"

namespace engine {

/// Who has logged in.
enum class AccessLevel : uint32_t { None = 0, User = 1, Administrator = 2 };

/// The state of POST. The POST manager drives it; it is declared this low because the engine's
/// conditions, `SendForm` and the text dialogs read it too.
struct PostContext {
  platform::PostState PostState = platform::PostState::Started;
  /// The number of `RunPostAndBoot` calls in progress.
  size_t RunDepth = 0;
  bool SetupRequested = false;
  /// What a hot key or a boot-flow rule has asked for and `BootFlow` does not hold yet.
  platform::BootFlow BootFlowRequest = platform::BootFlow::Normal;
  engine::AccessLevel AccessLevel = engine::AccessLevel::None;
  /// Setup is entered again whenever it returns, and no option may be booted from it.
  bool HoldInSetup = false;
  /// POST messages are allowed; they are not while setup runs.
  bool PostScreenActive = true;
  bool InSetupFromPost = false;
  /// The logo screen is in force.
  bool QuietBoot = false;

  bool HasRequest() const {
    return SetupRequested || BootFlowRequest != platform::BootFlow::Normal;
  }
  /// Only the first option that can start is tried, and `RunPostAndBoot` returns.
  bool IsFastBoot() const { return BootFlowRequest == platform::BootFlow::FastBoot; }
};

inline constinit PostContext post_context;

}  // namespace engine
