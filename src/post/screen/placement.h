#pragma once

#include <cstdint>
#include <span>

#include "platform/post_manager.h"
#include "post/screen/graphics.h"

// Fitting a picture to the screen and putting it there.
namespace post {

struct ImageView {
  std::span<const Pixel> pixels;
  PixelSize size;
};

/// A place as a caller names it: edges of the screen, and the distance from them.
struct ImagePosition {
  platform::Placement placement;
  intptr_t x = 0;
  intptr_t y = 0;
};

/// The top edge of a logo of that height, whose middle then lies at the screen's golden section.
intptr_t GoldenSectionTop(size_t screen_height, size_t image_height);

/// The size, in the image's proportions, that just fits the share of the screen meant for a logo.
PixelSize LogoSizeFor(PixelSize image, PixelSize screen);

/// Draws as much of the image as lies on the screen, and returns that part of the screen.
PixelRect PlaceImage(ImageView image, ImagePosition position);

/// Resamples `source` bilinearly into `target`, which has `size`.
void ScaleImage(ImageView source, std::span<Pixel> target, PixelSize size);

}  // namespace post
