#include "post/picture/jpeg.h"

#include <algorithm>

#include "post/picture/blt_buffer.h"
#include "post/picture/jpeg_scan.h"
#include "uefi/bytes.h"

namespace post {

bool IsJpeg(std::span<const uint8_t> file) {
  constexpr uint8_t kStart[] = {0xFF, 0xD8, 0xFF};
  return file.size() >= sizeof(kStart) && std::equal(kStart, std::end(kStart), file.begin());
}

uefi::Result<Picture> DecodeJpegToBlt(std::span<const uint8_t> file) {
  const auto jpeg = ParseJpegMarkers(file, ForeignMarkers::Refuse);
  if (!jpeg) return uefi::Error{EFI_UNSUPPORTED};
  return DecodeJpegScan(*jpeg);
}

EFI_STATUS DecodeJpegToBlt(std::span<const uint8_t> file, Picture::Pixel** blt, uint32_t* blt_size,
                           uint32_t* height, uint32_t* width, uint32_t* columns) {
  constexpr size_t kMcuSide = 16;
  constexpr uint64_t kTooManyPixels = uint64_t{1} << 30;
  if (!blt || !blt_size || !height || !width || !columns) return EFI_INVALID_PARAMETER;
  const auto jpeg = ParseJpegMarkers(file, ForeignMarkers::Refuse);
  if (!jpeg) return EFI_UNSUPPORTED;
  *width = jpeg->width;
  *height = jpeg->height;
  const size_t padded_width = uefi::AlignUp(jpeg->width, kMcuSide);
  const size_t padded_height = uefi::AlignUp(jpeg->height, kMcuSide);
  *columns = static_cast<uint32_t>(padded_width);
  if (uint64_t{padded_width} * padded_height >= kTooManyPixels) return EFI_UNSUPPORTED;
  const size_t padded_bytes = padded_width * padded_height * sizeof(Picture::Pixel);
  size_t size = *blt_size;
  if (const EFI_STATUS status = CheckBltBuffer(blt, &size, padded_bytes); EFI_ERROR(status)) {
    *blt_size = static_cast<uint32_t>(size);
    return status;
  }

  const auto picture = DecodeJpegScan(*jpeg);
  if (!picture) return picture.status();
  // Rows as wide as the picture; when that needs no cutting, the padding rows stay below them.
  const bool cut = padded_width != jpeg->width;
  const size_t bytes = cut ? picture->Pixels().size_bytes() : padded_bytes;
  if (const EFI_STATUS status = PrepareBltBuffer(blt, &size, bytes); EFI_ERROR(status)) {
    return status;
  }
  const auto end = std::copy(picture->Pixels().begin(), picture->Pixels().end(), *blt);
  std::fill(end, *blt + bytes / sizeof(Picture::Pixel), Picture::Pixel{});
  *blt_size = static_cast<uint32_t>(bytes);
  *columns = jpeg->width;
  return EFI_SUCCESS;
}

uefi::Result<Picture> DecodeJpegToRgb(std::span<const uint8_t> file) {
  const auto jpeg = ParseJpegMarkers(file, ForeignMarkers::Skip);
  if (!jpeg || !jpeg->has_jfif_segment || jpeg->restart_interval) {
    return uefi::Error{EFI_UNSUPPORTED};
  }
  return DecodeJpegScan(*jpeg);
}

bool DecodeJpegToRgb(std::span<const uint8_t> file, std::span<uint8_t> rgb, uint32_t row_length,
                     uint32_t rows) {
  constexpr size_t kBytesPerPixel = 3;
  if (uint64_t{row_length} * rows > rgb.size() / kBytesPerPixel) return false;
  const auto picture = DecodeJpegToRgb(file);
  if (!picture) return false;
  const uint32_t width = std::min(picture->width, row_length);
  for (uint32_t y = 0; y < std::min(picture->height, rows); ++y) {
    uint8_t* out = rgb.data() + size_t{y} * row_length * kBytesPerPixel;
    for (const Picture::Pixel& pixel : picture->Row(y).first(width)) {
      *out++ = pixel.Red;
      *out++ = pixel.Green;
      *out++ = pixel.Blue;
    }
  }
  return true;
}

std::optional<std::pair<uint32_t, uint32_t>> JpegSize(std::span<const uint8_t> file) {
  const auto jpeg = ParseJpegMarkers(file, ForeignMarkers::Skip);
  if (!jpeg) return std::nullopt;
  return std::pair<uint32_t, uint32_t>{jpeg->width, jpeg->height};
}

}  // namespace post
