#pragma once

#include <cstdint>

using EFI_STATUS = uint64_t;

namespace uefi {
inline constexpr EFI_STATUS kErrorBit = EFI_STATUS{1} << 63;
}

constexpr bool EFI_ERROR(EFI_STATUS status) { return (status & uefi::kErrorBit) != 0; }

inline constexpr EFI_STATUS EFI_SUCCESS = 0;

inline constexpr EFI_STATUS EFI_LOAD_ERROR = uefi::kErrorBit | 1;
inline constexpr EFI_STATUS EFI_INVALID_PARAMETER = uefi::kErrorBit | 2;
inline constexpr EFI_STATUS EFI_UNSUPPORTED = uefi::kErrorBit | 3;
inline constexpr EFI_STATUS EFI_BAD_BUFFER_SIZE = uefi::kErrorBit | 4;
inline constexpr EFI_STATUS EFI_BUFFER_TOO_SMALL = uefi::kErrorBit | 5;
inline constexpr EFI_STATUS EFI_NOT_READY = uefi::kErrorBit | 6;
inline constexpr EFI_STATUS EFI_DEVICE_ERROR = uefi::kErrorBit | 7;
inline constexpr EFI_STATUS EFI_WRITE_PROTECTED = uefi::kErrorBit | 8;
inline constexpr EFI_STATUS EFI_OUT_OF_RESOURCES = uefi::kErrorBit | 9;
inline constexpr EFI_STATUS EFI_VOLUME_CORRUPTED = uefi::kErrorBit | 10;
inline constexpr EFI_STATUS EFI_VOLUME_FULL = uefi::kErrorBit | 11;
inline constexpr EFI_STATUS EFI_NO_MEDIA = uefi::kErrorBit | 12;
inline constexpr EFI_STATUS EFI_MEDIA_CHANGED = uefi::kErrorBit | 13;
inline constexpr EFI_STATUS EFI_NOT_FOUND = uefi::kErrorBit | 14;
inline constexpr EFI_STATUS EFI_ACCESS_DENIED = uefi::kErrorBit | 15;
inline constexpr EFI_STATUS EFI_NO_RESPONSE = uefi::kErrorBit | 16;
inline constexpr EFI_STATUS EFI_NO_MAPPING = uefi::kErrorBit | 17;
inline constexpr EFI_STATUS EFI_TIMEOUT = uefi::kErrorBit | 18;
inline constexpr EFI_STATUS EFI_NOT_STARTED = uefi::kErrorBit | 19;
inline constexpr EFI_STATUS EFI_ALREADY_STARTED = uefi::kErrorBit | 20;
inline constexpr EFI_STATUS EFI_ABORTED = uefi::kErrorBit | 21;
inline constexpr EFI_STATUS EFI_ICMP_ERROR = uefi::kErrorBit | 22;
inline constexpr EFI_STATUS EFI_TFTP_ERROR = uefi::kErrorBit | 23;
inline constexpr EFI_STATUS EFI_PROTOCOL_ERROR = uefi::kErrorBit | 24;
inline constexpr EFI_STATUS EFI_INCOMPATIBLE_VERSION = uefi::kErrorBit | 25;
inline constexpr EFI_STATUS EFI_SECURITY_VIOLATION = uefi::kErrorBit | 26;
inline constexpr EFI_STATUS EFI_CRC_ERROR = uefi::kErrorBit | 27;
inline constexpr EFI_STATUS EFI_END_OF_MEDIA = uefi::kErrorBit | 28;
inline constexpr EFI_STATUS EFI_END_OF_FILE = uefi::kErrorBit | 31;
inline constexpr EFI_STATUS EFI_INVALID_LANGUAGE = uefi::kErrorBit | 32;
inline constexpr EFI_STATUS EFI_COMPROMISED_DATA = uefi::kErrorBit | 33;
inline constexpr EFI_STATUS EFI_CONNECTION_FIN = uefi::kErrorBit | 104;
inline constexpr EFI_STATUS EFI_CONNECTION_RESET = uefi::kErrorBit | 105;
inline constexpr EFI_STATUS EFI_CONNECTION_REFUSED = uefi::kErrorBit | 106;

inline constexpr EFI_STATUS EFI_WARN_UNKNOWN_GLYPH = 1;
inline constexpr EFI_STATUS EFI_WARN_DELETE_FAILURE = 2;
inline constexpr EFI_STATUS EFI_WARN_WRITE_FAILURE = 3;
inline constexpr EFI_STATUS EFI_WARN_BUFFER_TOO_SMALL = 4;

/// Leaves the calling function with the status of `call` when that is an error.
#define RETURN_IF_ERROR(call)                                                     \
  do {                                                                            \
    if (const EFI_STATUS failure_ = (call); EFI_ERROR(failure_)) return failure_; \
  } while (false)
