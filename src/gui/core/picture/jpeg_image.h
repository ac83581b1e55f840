#pragma once

#include "gui/core/bitmap.h"
#include "uefi/bytes.h"

namespace gui {

/// Picks the pixels of a picture made smaller by a whole factor: every `step`-th pixel of every
/// `step`-th row, starting half a step in. A factor of 1 or less keeps every pixel.
struct ScaledBitmapSampler {
  ScaledBitmapSampler(int width, int height, int sample_size);

  int scaled_width = 0;
  int scaled_height = 0;
  int first_x = 0;
  int first_y = 0;
  int step_x = 1;
  int step_y = 1;
};

/// The interface's JPEG decoder: baseline JFIF pictures without restart intervals, sampled by
/// `sample_size`.
class JpegImageDecoder {
 public:
  /// The number of the JPEG format among the picture formats: none 0, BMP 1, GIF 2, ICO 3,
  /// JPEG 4, PNG 5.
  static constexpr int kJpegFormat = 4;
  int getFormat() const { return kJpegFormat; }

  /// Decodes `stream` into `bitmap`, opaque and `sample_size` times smaller. False, leaving
  /// `bitmap` as it was, for any other file, for a picture with a side longer than `max_side`
  /// and when there is no memory for it.
  bool onDecode(uefi::ByteView stream, Image& bitmap, int max_side) const;

  int sample_size = 1;
};

}  // namespace gui
