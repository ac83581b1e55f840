#pragma once

#include "gui/widgets/appearance.h"
#include "gui/widgets/property.h"

namespace gui {

/// The three properties that together describe one picture of a control.
struct PictureProperties {
  Property path;
  Property package;
  Property id;

  /// Stores `node` in `picture` if it is one of the three.
  void Apply(const PropertyNode& node, LookPicture& picture) const {
    if (node.id == path) picture.path = node.value.Path();
    if (node.id == package) picture.package = node.value.Guid();
    if (node.id == id) picture.id = node.value.ImageId();
  }
};

}  // namespace gui
