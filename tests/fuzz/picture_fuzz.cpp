#include <cstddef>
#include <cstdint>

#include "post/picture/bmp.h"
#include "post/picture/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const auto decode : {post::DecodeBmpToBlt, post::DecodeJpegToBlt, post::DecodeJpegToRgb}) {
    static_cast<void>(decode({data, size}));
  }
  return 0;
}
