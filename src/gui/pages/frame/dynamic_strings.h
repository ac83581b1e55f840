#pragma once

#include "uefi/base.h"
#include "uefi/format.h"

namespace gui {

/// Stores a text, cut to 1023 characters, under `id` in every language of the package list.
EFI_STATUS SetHiiStringText(EFI_HII_HANDLE handle, uint16_t id, std::u16string text);

template <typename... Arguments>
EFI_STATUS SetHiiStringFormat(EFI_HII_HANDLE handle, uint16_t id, std::u16string_view format,
                              const Arguments&... arguments) {
  return SetHiiStringText(handle, id, uefi::Format(format, arguments...));
}

}  // namespace gui
