#pragma once

namespace engine {

/// Puts the built-in pages into the setup data, each bound to the form set that it describes. A
/// form set whose package has changed since the section was built is parsed in their place.
void BindBuiltInPages();

}  // namespace engine
