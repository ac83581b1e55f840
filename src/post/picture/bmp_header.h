#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/bytes.h"

namespace post {

/// The file header of a BMP and the start of its information header, which every version shares.
struct [[gnu::packed]] BmpHeader {
  static constexpr uint16_t kSignature = 'B' | 'M' << 8;
  static constexpr size_t kRowAlignment = 4;

  uint16_t signature = 0;
  uint32_t file_size = 0;
  uint32_t reserved = 0;
  uint32_t pixel_offset = 0;
  uint32_t info_size = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t planes = 0;
  uint16_t bits_per_pixel = 0;
  uint32_t compression = 0;
  uint32_t image_size = 0;
  uint32_t resolution[2] = {};
  uint32_t colours_used = 0;
  uint32_t colours_important = 0;

  /// The header of a file without a palette, whose rows follow it at once.
  static constexpr BmpHeader TrueColor(uint32_t width, uint32_t height,
                                       uint16_t bits_per_pixel = 24) {
    BmpHeader header{.signature = kSignature,
                     .pixel_offset = sizeof(BmpHeader),
                     .info_size = sizeof(BmpHeader) - offsetof(BmpHeader, info_size),
                     .width = width,
                     .height = height,
                     .planes = 1,
                     .bits_per_pixel = bits_per_pixel};
    header.image_size = header.RowSize() * height;
    header.file_size = header.pixel_offset + header.image_size;
    return header;
  }

  /// In bytes, padding included.
  constexpr size_t RowSize() const {
    return uefi::AlignUp((size_t{width} * bits_per_pixel + 7) / 8, kRowAlignment);
  }
};
static_assert(sizeof(BmpHeader) == 54);

}  // namespace post
