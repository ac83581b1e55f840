// The board's side of the user profiles: what a *.CMO file holds.
#pragma once

#include "platform/variable_buffer.h"

namespace board {

/// The Tool item: has setup run its profile page with `CodeProfile`.
void OpenUserProfiles();

/// The profile codec. A profile that is refused changes nothing. The bytes of a saved one are good
/// until the next call.
platform::ProfileResult CodeProfile(platform::ProfileOperation operation, uint64_t* size,
                                    void** data);

}  // namespace board
