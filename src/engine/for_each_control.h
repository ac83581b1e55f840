#pragma once

#include "engine/setup_data.h"

namespace engine {

/// Hands `visit` every control of every page that belongs to a form set, in order. The visitor may
/// call drivers, and so form sets may go away during the walk.
void ForEachControl(auto&& visit) {
  for (size_t number = 0; number < Pages().size(); ++number) {
    const PageInfo& page = Pages()[number];
    for (size_t i = 0; page.handle && i < page.controls.size(); ++i) visit(*page.controls[i]);
  }
}

}  // namespace engine
