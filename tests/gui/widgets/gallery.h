#pragma once

#include <span>
#include <string_view>

#include "gui/widgets/control.h"

// Every widget and container on a few screens, to look at and to torment with random input.

namespace test {

/// One kind of widget, as the theme dresses it.
struct Specimen {
  static constexpr int kWidth = 152;

  std::u16string_view name;
  int height;
  /// Builds it with its value inside `cell`, which is `kWidth` wide and `height` high.
  gui::CControl* (*build)(gui::CView* cell);
};

std::span<const Specimen> Specimens();

/// Fills a new page with as many specimens as fit, each in its five looks, and takes them off
/// `specimens`.
gui::CControl* ShowLooks(gui::CView* desktop, std::span<const Specimen>& specimens);

/// A new page with the controls that need more room, and fields in a list.
gui::CControl* ShowControls(gui::CView* desktop);

/// A new page with the view's effects: frosting, a colour matrix, a cached subtree, the caret,
/// glowing text, a spinning picture and an animation that swings back.
gui::CControl* ShowEffects(gui::CView* desktop);

/// A new page on which every container is at work.
gui::CControl* ShowContainers(gui::CView* desktop);

}  // namespace test
