#pragma once

// Status codes and debug traces, for whichever driver of the firmware listens.

#include <cstdint>
#include <string>
#include <string_view>

#include "uefi/format.h"
#include "uefi/protocol/status_code.h"

namespace uefi {

struct StatusCode {
  uint32_t type;
  uint32_t value;

  friend constexpr bool operator==(const StatusCode&, const StatusCode&) = default;
};

/// The codes that the setup browser reports.
namespace status_code {

inline constexpr uint32_t kMajorError = EFI_ERROR_CODE | EFI_ERROR_MAJOR;

inline constexpr StatusCode kSetupEntered{EFI_PROGRESS_CODE, 0x03050007};
inline constexpr StatusCode kPasswordPrompt{EFI_PROGRESS_CODE, 0x03051006};
inline constexpr StatusCode kReadyToBoot{EFI_PROGRESS_CODE, 0x03051001};
inline constexpr StatusCode kInvalidPassword{kMajorError, 0x03051001};
inline constexpr StatusCode kBootOptionNotLoaded{kMajorError, 0x03051002};
inline constexpr StatusCode kBootOptionFailed{kMajorError, 0x03051003};
inline constexpr StatusCode kInvalidHddPassword{kMajorError, 0x03051004};

}  // namespace status_code

/// `EFI_NOT_FOUND` when the firmware has no status-code service.
EFI_STATUS ReportStatusCodeValue(StatusCode code);

/// The data of a debug record: the platform standard's string data, always with 8-bit text.
struct TraceRecord {
  static constexpr EFI_GUID kType = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;
  static constexpr uint32_t kAscii = 0;

  EFI_STATUS_CODE_DATA header;
  uint32_t string_type;
  const char* text;
};

void TraceText(const char* text);

/// Sends one line to the debug log; the user never sees it.
template <typename... Arguments>
void Trace(std::string_view format, const Arguments&... arguments) {
  TraceText(Format(format, arguments...).c_str());
}

}  // namespace uefi
