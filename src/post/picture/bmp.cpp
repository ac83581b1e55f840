#include "post/picture/bmp.h"

#include <algorithm>
#include <array>

#include "post/picture/blt_buffer.h"
#include "post/picture/bmp_header.h"
#include "uefi/byte_reader.h"

namespace post {
namespace {

using Pixel = Picture::Pixel;
using ColourTable = std::array<Pixel, 256>;

constexpr size_t kInfoOffset = offsetof(BmpHeader, info_size);

bool IsSupported(const BmpHeader& header) {
  const uint16_t depth = header.bits_per_pixel;
  return header.signature == BmpHeader::kSignature && header.compression == 0 &&
         header.info_size >= sizeof(BmpHeader) - kInfoOffset &&
         (depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32);
}

/// Entries that the file leaves out are black.
std::optional<ColourTable> ReadColourTable(uefi::ByteView file, const BmpHeader& header) {
  ColourTable table{};
  if (header.bits_per_pixel > 8) return table;
  const uint32_t all = 1U << header.bits_per_pixel;
  const uint32_t used = header.colours_used;

  uefi::ByteReader reader(file);
  reader.Seek(kInfoOffset + header.info_size);
  for (Pixel& entry : std::span(table).first(used == 0 ? all : std::min(used, all))) {
    entry = reader.Read<Pixel>();
    entry.Reserved = 0;
  }
  if (!reader.ok()) return std::nullopt;
  return table;
}

void DecodeRow(uefi::ByteView source, size_t depth, const ColourTable& table,
               std::span<Pixel> row) {
  size_t bit = 0;
  for (Pixel& pixel : row) {
    const uefi::ByteView bytes = source.subspan(bit / 8);
    if (depth > 8) {
      pixel = {bytes[0], bytes[1], bytes[2], 0};
    } else {
      pixel = table[(bytes[0] >> (8 - depth - bit % 8)) & ((1U << depth) - 1)];
    }
    bit += depth;
  }
}

}  // namespace

bool IsBmp(std::span<const uint8_t> file) {
  return uefi::ReadAt<uint16_t>(file) == BmpHeader::kSignature;
}

uefi::Result<Picture> DecodeBmpToBlt(std::span<const uint8_t> file) {
  const auto header = uefi::ReadAt<BmpHeader>(file);
  if (!header || !IsSupported(*header)) return uefi::Error{EFI_UNSUPPORTED};
  const auto table = ReadColourTable(file, *header);

  uefi::ByteReader rows(file);
  rows.Seek(header->pixel_offset);
  const size_t row_size = header->RowSize();
  if (!table || row_size == 0 || rows.remaining() / row_size < header->height) {
    return uefi::Error{EFI_UNSUPPORTED};
  }

  auto picture = Picture::Create(header->width, header->height);
  if (!picture) return picture;
  for (size_t y = picture->height; y-- > 0;) {
    DecodeRow(rows.Take(row_size), header->bits_per_pixel, *table, picture->Row(y));
  }
  return picture;
}

EFI_STATUS DecodeBmpToBlt(std::span<const uint8_t> file, Picture::Pixel** blt, size_t* blt_size,
                          uint32_t* height, uint32_t* width) {
  constexpr uint64_t kTooManyPixels = uint64_t{1} << 30;
  if (!height || !width) return EFI_INVALID_PARAMETER;
  const auto header = uefi::ReadAt<BmpHeader>(file);
  if (!header || !IsSupported(*header)) return EFI_UNSUPPORTED;
  const uint64_t pixels = uint64_t{header->width} * header->height;
  if (pixels >= kTooManyPixels) return EFI_UNSUPPORTED;
  const size_t needed = pixels * sizeof(Picture::Pixel);
  if (const EFI_STATUS status = CheckBltBuffer(blt, blt_size, needed); EFI_ERROR(status)) {
    return status;
  }

  const auto picture = DecodeBmpToBlt(file);
  if (!picture) return picture.status();
  if (const EFI_STATUS status = PrepareBltBuffer(blt, blt_size, needed); EFI_ERROR(status)) {
    return status;
  }
  std::copy(picture->Pixels().begin(), picture->Pixels().end(), *blt);
  *height = picture->height;
  *width = picture->width;
  return EFI_SUCCESS;
}

}  // namespace post
