#pragma once

#include "platform/post_manager.h"

namespace post {

/// The table that the driver installs. Code inside the driver calls through it too, and so gets
/// the graphical dialogs while setup runs.
extern platform::PostManagerProtocol PostManager;

}  // namespace post
