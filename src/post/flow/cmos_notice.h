#pragma once

namespace post {

/// Lets the board report lost settings and other errors before the POST wait. The user's answer may
/// request setup.
void HandleCmosFailure();

}  // namespace post
