#pragma once

#include <memory>

#include "post/screen/graphics.h"

namespace post {

/// A copy of the graphics screen; without pixels when none could be made.
struct SavedScreen {
  PixelSize size;
  std::unique_ptr<Pixel[]> pixels;
};

SavedScreen CopyGopScreen();
void PasteGopScreen(const SavedScreen& saved);

/// Keeps the logo screen before a text prompt; outside quiet boot there is nothing to keep.
SavedScreen SaveGopScreen();

/// Brings the POST screen back after the prompt, be it the logo or the text screen.
void RestoreGopScreen(const SavedScreen& saved);

}  // namespace post
