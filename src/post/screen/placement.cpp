#include "post/screen/placement.h"

#include <algorithm>

namespace post {
namespace {

using platform::Placement;

constexpr size_t kGoldenSectionPerMille = 382;
constexpr size_t kLogoPercent = 40;

constexpr size_t kFractionBits = 8;
constexpr size_t kOne = 1 << kFractionBits;

size_t LogoShare(size_t length) { return length * kLogoPercent / 100; }

intptr_t Spare(size_t screen, size_t image) {
  return static_cast<intptr_t>(screen) - static_cast<intptr_t>(image);
}

intptr_t LeftEdge(ImagePosition position, PixelSize image, PixelSize screen) {
  switch (position.placement) {
    case Placement::UpperCenter:
    case Placement::Center:
    case Placement::LowerCenter: return Spare(screen.width, image.width) / 2;
    case Placement::UpperRight:
    case Placement::CenterRight:
    case Placement::LowerRight: return Spare(screen.width, image.width) - position.x;
    default: return position.x;
  }
}

intptr_t TopEdge(ImagePosition position, PixelSize image, PixelSize screen) {
  switch (position.placement) {
    case Placement::Center:
      if (image.width <= LogoShare(screen.width) && image.height <= LogoShare(screen.height)) {
        return GoldenSectionTop(screen.height, image.height);
      }
      [[fallthrough]];
    case Placement::CenterLeft:
    case Placement::CenterRight: return Spare(screen.height, image.height) / 2;
    case Placement::LowerLeft:
    case Placement::LowerCenter:
    case Placement::LowerRight: return Spare(screen.height, image.height) - position.y;
    default: return position.y;
  }
}

/// The part of an image that is on the screen, along one axis.
struct Visible {
  size_t source;
  size_t target;
  size_t length;
};

Visible Clip(intptr_t edge, size_t image, size_t screen) {
  const size_t source = edge < 0 ? -static_cast<size_t>(edge) : 0;
  const size_t target = edge < 0 ? 0 : edge;
  if (source >= image || target >= screen) return {};
  return {source, target, std::min(image - source, screen - target)};
}

/// Two neighbouring rows or columns of the source, and the weight of the second.
struct Sample {
  size_t first;
  size_t second;
  size_t weight;
};

Sample SampleAt(size_t position, size_t source_length) {
  const size_t first = position >> kFractionBits;
  return {first, std::min(first + 1, source_length - 1), position % kOne};
}

size_t Mix(size_t first, size_t second, size_t weight) {
  return first * (kOne - weight) + second * weight;
}

}  // namespace

intptr_t GoldenSectionTop(size_t screen_height, size_t image_height) {
  return Spare(screen_height * kGoldenSectionPerMille / 1000, image_height / 2);
}

PixelSize LogoSizeFor(PixelSize image, PixelSize screen) {
  PixelSize size = {LogoShare(screen.width), LogoShare(screen.height)};
  if (image.width * size.height < image.height * size.width) {
    size.width = LogoShare(screen.height * image.width) / image.height;
  } else {
    size.height = LogoShare(screen.width * image.height) / image.width;
  }
  return size;
}

PixelRect PlaceImage(ImageView image, ImagePosition position) {
  const std::optional<PixelSize> screen = GetGopModeSize();
  if (!screen) return {};
  const Visible x = Clip(LeftEdge(position, image.size, *screen), image.size.width, screen->width);
  const Visible y = Clip(TopEdge(position, image.size, *screen), image.size.height, screen->height);
  if (x.length == 0 || y.length == 0) return {};
  Gop->Blt(Gop, const_cast<Pixel*>(image.pixels.data()), EfiBltBufferToVideo, x.source, y.source,
           x.target, y.target, x.length, y.length, image.size.width * sizeof(Pixel));
  return {x.target, y.target, x.length, y.length};
}

void ScaleImage(ImageView source, std::span<Pixel> target, PixelSize size) {
  if (size.width == 0 || size.height == 0) return;
  const size_t step_x = source.size.width * kOne / size.width;
  const size_t step_y = source.size.height * kOne / size.height;
  for (size_t y = 0; y < size.height; ++y) {
    const Sample rows = SampleAt(y * step_y, source.size.height);
    const Pixel* upper = &source.pixels[rows.first * source.size.width];
    const Pixel* lower = &source.pixels[rows.second * source.size.width];
    for (size_t x = 0; x < size.width; ++x) {
      const Sample columns = SampleAt(x * step_x, source.size.width);
      for (const auto channel : {&Pixel::Blue, &Pixel::Green, &Pixel::Red}) {
        const auto across = [&](const Pixel* row) {
          return Mix(row[columns.first].*channel, row[columns.second].*channel, columns.weight);
        };
        target[y * size.width + x].*channel =
            Mix(across(upper), across(lower), rows.weight) >> 2 * kFractionBits;
      }
    }
  }
}

}  // namespace post
