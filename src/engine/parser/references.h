#pragma once

#include "engine/records.h"

namespace engine {

/// Sets the destination of a reference that needs more than its own form set to be resolved. A
/// page of another form set that it names becomes a child of `page`.
void ResolveRefTarget(const PageInfo& page, ControlInfo& control);

}  // namespace engine
