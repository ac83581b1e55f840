#include "post/picture/jpeg.h"

#include <algorithm>

#include "post/picture/jpeg_scan.h"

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

uefi::Result<Picture> DecodeJpegToRgb(std::span<const uint8_t> file) {
  const auto jpeg = ParseJpegMarkers(file, ForeignMarkers::Skip);
  if (!jpeg || !jpeg->has_jfif_segment || jpeg->restart_interval) {
    return uefi::Error{EFI_UNSUPPORTED};
  }
  return DecodeJpegScan(*jpeg);
}

}  // namespace post
