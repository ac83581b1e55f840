#pragma once

#include "post/picture/picture.h"

namespace post {

/// The buffer mode of the POST picture decoders: a caller who passes a buffer says how many bytes
/// it holds in `*blt_size`, and one who passes none gets a zero-filled pool buffer to free.
/// EFI_BUFFER_TOO_SMALL, with `*blt_size` set to `needed`, when the given buffer is too small.
EFI_STATUS CheckBltBuffer(Picture::Pixel* const* blt, size_t* blt_size, size_t needed);
/// Allocates the buffer unless the caller gave one.
EFI_STATUS PrepareBltBuffer(Picture::Pixel** blt, size_t* blt_size, size_t needed);

}  // namespace post
