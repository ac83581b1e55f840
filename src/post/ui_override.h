#pragma once

#include "platform/post_ui_override.h"

namespace post {

/// Hands the driver's state to the driver that overrides the POST dialogs, and returns its
/// protocol; null when there is none. Call it before each forwarded call.
platform::PostUiOverrideProtocol* PublishEngineData();

}  // namespace post
