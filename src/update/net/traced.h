#pragma once

#include "uefi/status_code.h"

namespace net {

/// Passes a status on, and traces it if it is an error. `format` may show it with "%r".
inline EFI_STATUS Traced(std::string_view format, EFI_STATUS status) {
  if (EFI_ERROR(status)) uefi::Trace(format, status);
  return status;
}

/// "1 A0 FF ", for a trace.
inline std::string HexBytes(std::span<const uint8_t> bytes) {
  std::string text;
  for (uint8_t byte : bytes) text += uefi::Format("%x ", byte);
  return text;
}

}  // namespace net
