#include "gui/core/picture/bmp_image.h"

#include <array>
#include <bit>
#include <optional>

#include "uefi/byte_reader.h"

namespace gui {
namespace {

constexpr uint16_t kSignature = 'B' | 'M' << 8;
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
/// Holds the masks of red, green, blue and alpha.
constexpr uint32_t kWithAlphaMask = 56;
constexpr size_t kRowAlignment = 4;

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

struct Masks {
  uint32_t red, green, blue, alpha;
};
constexpr Masks kRgb555 = {0x7C00, 0x03E0, 0x001F, 0};
constexpr Masks kRgb888 = {0xFF0000, 0x00FF00, 0x0000FF, 0};

/// What the headers say, in one form for every version.
struct Layout {
  int width = 0;
  int height = 0;
  bool top_down = false;
  uint16_t depth = 0;
  uint32_t compression = kRgb;
  Masks masks = {};
  std::array<Color, 256> palette = {};
  uint32_t pixel_offset = 0;
};

/// A mask of contiguous bits, scaled to 8 bits.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint32_t largest = mask >> shift;
  const uint32_t value = (pixel & mask) >> shift;
  // The pictures of setup have a byte to a channel, which needs no scaling.
  return static_cast<uint8_t>(largest == kOpaque ? value : value * kOpaque / largest);
}

bool AreContiguous(uint32_t mask) {
  return mask == 0 || std::has_single_bit((mask >> std::countr_zero(mask)) + 1);
}

bool ReadPalette(uefi::ByteReader& reader, size_t entry_size, uint32_t used, Layout& layout) {
  if (layout.depth > 8) return true;
  const uint32_t all = 1U << layout.depth;
  const uint32_t count = used == 0 || used > all ? all : used;
  for (uint32_t i = 0; i < count; ++i) {
    const uefi::ByteView entry = reader.Take(entry_size);
    if (entry.empty()) return false;
    layout.palette[i] = Argb(kOpaque, entry[2], entry[1], entry[0]);
  }
  return true;
}

std::optional<Layout> ReadHeaders(uefi::ByteView file, int max_side) {
  uefi::ByteReader reader(file);
  Layout layout;
  if (reader.U16() != kSignature) return std::nullopt;
  reader.Skip(8);
  layout.pixel_offset = reader.U32();
  const uint32_t info_size = reader.U32();
  int64_t width = 0;
  int64_t height = 0;
  uint32_t used = 0;
  if (info_size == kCoreHeaderSize) {
    width = reader.U16();
    height = static_cast<int16_t>(reader.U16());
    reader.Skip(2);
    layout.depth = reader.U16();
  } else if (info_size >= kInfoHeaderSize) {
    width = static_cast<int32_t>(reader.U32());
    height = static_cast<int32_t>(reader.U32());
    reader.Skip(2);
    layout.depth = reader.U16();
    layout.compression = reader.U32();
    reader.Skip(12);
    used = reader.U32();
    reader.Skip(4);
  } else {
    return std::nullopt;
  }

  const bool masked = layout.compression == kBitFields || layout.compression == kAlphaBitFields;
  if (masked) {
    // After the fields of the 40-byte header: in the later headers, or behind the 40-byte one.
    const bool with_alpha = info_size >= kWithAlphaMask || layout.compression == kAlphaBitFields;
    layout.masks = {reader.U32(), reader.U32(), reader.U32(), with_alpha ? reader.U32() : 0};
  }
  size_t palette = kFileHeaderSize + info_size;
  if (masked && info_size == kInfoHeaderSize) {
    palette += layout.compression == kAlphaBitFields ? sizeof(Masks) : 3 * sizeof(uint32_t);
  }
  reader.Seek(palette);
  if (!ReadPalette(reader, info_size == kCoreHeaderSize ? 3 : 4, used, layout)) return std::nullopt;
  if (!reader.ok()) return std::nullopt;

  layout.top_down = height < 0;
  if (layout.top_down) height = -height;
  if (width <= 0 || height <= 0 || width > max_side || height > max_side) return std::nullopt;
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);

  const uint16_t depth = layout.depth;
  switch (layout.compression) {
    case kRgb:
      if (depth == 16) layout.masks = kRgb555;
      if (depth == 24 || depth == 32) layout.masks = kRgb888;
      if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) {
        return std::nullopt;
      }
      break;
    case kRle8:
    case kRle4:
      // Run-length files are stored bottom-up.
      if (depth != (layout.compression == kRle8 ? 8 : 4) || layout.top_down) return std::nullopt;
      break;
    case kBitFields:
    case kAlphaBitFields:
      if (depth != 16 && depth != 32) return std::nullopt;
      for (const uint32_t mask :
           {layout.masks.red, layout.masks.green, layout.masks.blue, layout.masks.alpha}) {
        if (!AreContiguous(mask)) return std::nullopt;
      }
      break;
    default: return std::nullopt;
  }
  return layout;
}

class Decoder {
 public:
  Decoder(const Layout& layout, Bitmap& bitmap) : layout_(layout), bitmap_(bitmap) {}

  bool DecodeRows(uefi::ByteView pixels) {
    const size_t row_size =
        uefi::AlignUp((size_t{layout_.depth} * layout_.width + 7) / 8, kRowAlignment);
    uefi::ByteReader reader(pixels);
    for (int row = 0; row < layout_.height; ++row) {
      const uefi::ByteView bytes = reader.Take(row_size);
      if (bytes.empty()) return false;
      DecodeRow(bytes, RowAt(row));
    }
    return true;
  }

  bool DecodeRuns(uefi::ByteView pixels) {
    const bool nibbles = layout_.compression == kRle4;
    uefi::ByteReader reader(pixels);
    int x = 0;
    int row = 0;
    while (reader.ok() && row < layout_.height) {
      const uint8_t count = reader.U8();
      const uint8_t value = reader.U8();
      if (count > 0) {
        for (int i = 0; i < count; ++i) Put(x++, row, nibbles ? Nibble(value, i) : value);
        continue;
      }
      switch (value) {
        case 0: x = 0, ++row; break;
        case 1: return reader.ok();
        case 2:
          x += reader.U8();
          row += reader.U8();
          break;
        default: {
          const uefi::ByteView run = reader.Take(nibbles ? (value + 1) / 2 : value);
          for (int i = 0; i < value && !run.empty(); ++i) {
            Put(x++, row, nibbles ? Nibble(run[i / 2], i) : run[i]);
          }
          if (run.size() % 2 != 0) reader.Skip(1);
        }
      }
    }
    // A file may end without its end-of-picture code once every row is done.
    return row >= layout_.height || reader.ok();
  }

 private:
  static uint8_t Nibble(uint8_t pair, int index) { return index % 2 == 0 ? pair >> 4 : pair & 15; }

  /// The row of the picture that the file's `row`-th stored row is.
  Pixel* RowAt(int row) { return bitmap_.Row(layout_.top_down ? row : layout_.height - 1 - row); }

  void Put(int x, int row, uint8_t index) {
    if (x < 0 || x >= layout_.width || row >= layout_.height) return;
    RowAt(row)[x] = layout_.palette[index];
  }

  void DecodeRow(uefi::ByteView bytes, Pixel* out) const {
    const uint16_t depth = layout_.depth;
    for (int x = 0; x < layout_.width; ++x) {
      if (depth <= 8) {
        const size_t bit = size_t{depth} * x;
        const uint8_t index = (bytes[bit / 8] >> (8 - depth - bit % 8)) & ((1U << depth) - 1);
        out[x] = layout_.palette[index];
        continue;
      }
      const size_t size = depth / 8;
      uint32_t value = 0;
      for (size_t i = 0; i < size; ++i) value |= uint32_t{bytes[x * size + i]} << (8 * i);
      const Masks& masks = layout_.masks;
      const uint8_t alpha = masks.alpha != 0 ? Channel(value, masks.alpha) : kOpaque;
      out[x] = Premultiply(Argb(alpha, Channel(value, masks.red), Channel(value, masks.green),
                                Channel(value, masks.blue)));
    }
  }

  const Layout& layout_;
  Bitmap& bitmap_;
};

}  // namespace

Image DecodeBmpImage(uefi::ByteView file, int max_side) {
  const std::optional<Layout> layout = ReadHeaders(file, max_side);
  if (!layout || layout->pixel_offset > file.size()) return nullptr;
  const Ref<Bitmap> bitmap = Bitmap::Create(layout->width, layout->height);
  if (!bitmap) return nullptr;
  Decoder decoder(*layout, *bitmap);
  const uefi::ByteView pixels = file.subspan(layout->pixel_offset);
  const bool run_length = layout->compression == kRle8 || layout->compression == kRle4;
  if (!(run_length ? decoder.DecodeRuns(pixels) : decoder.DecodeRows(pixels))) return nullptr;
  return bitmap;
}

}  // namespace gui
