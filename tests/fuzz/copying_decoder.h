// For targets that take firmware volumes apart.
#pragma once

#include <cstring>

#include "uefi/protocol/decompress.h"

namespace fuzz {

/// Copies its input, so that the fuzzer easily gets inside a compressed section.
inline constexpr EFI_DECOMPRESS_PROTOCOL kCopyingDecoder{
    [](auto*, const void*, uint32_t size, uint32_t* output_size, uint32_t* scratch_size) {
      *output_size = size;
      *scratch_size = 1;
      return EFI_SUCCESS;
    },
    [](auto*, const void* source, uint32_t size, void* output, uint32_t, void*, uint32_t) {
      std::memcpy(output, source, size);
      return EFI_SUCCESS;
    }};

}  // namespace fuzz
