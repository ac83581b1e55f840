/*
 * Hands the same bytes, empty input included, to the BMP decoder and both JPEG decoders; results
 * are dropped, so only crashes and sanitizer reports count.
 */
#include <cstddef>
#include <cstdint>

#include "post/picture/bmp.h"
#include "post/picture/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Decode = uefi::Result<post::Picture> (*)(std::span<const uint8_t>);
  for (const Decode decode : {Decode{post::DecodeBmpToBlt}, Decode{post::DecodeJpegToBlt},
                              Decode{post::DecodeJpegToRgb}}) {
    static_cast<void>(decode({data, size}));
  }
  return 0;
}
