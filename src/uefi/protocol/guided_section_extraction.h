#pragma once

#include "uefi/base.h"

/// Installed under the definition GUID of the sections that it opens.
struct EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL {
  using Self = EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL;

  /// The caller frees `*output`.
  EFI_STATUS(*ExtractSection)
  (Self* self, const void* section, void** output, size_t* output_size, uint32_t* authentication);
};
