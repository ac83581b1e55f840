#pragma once

namespace post {

/// Member of `HOOK_SETUP_DATA_READY_LATE`: sees to it that the next save works out whether the CSM
/// is on, from the user's setting and from secure boot.
void CsmPolicyHook();

}  // namespace post
