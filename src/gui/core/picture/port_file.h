#pragma once

#include <string_view>

#include "uefi/pool.h"

namespace gui {

/// Reads a font or a picture. A plain name is one of the driver's built-in files. "file://path" is
/// looked for on the driver's own volume and then on all others; "file://fs2:\path" asks volume 2
/// before those others.
uefi::Result<uefi::PoolBuffer> ReadPortFile(std::string_view name);

}  // namespace gui
