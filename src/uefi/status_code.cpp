#include "uefi/status_code.h"

#include "uefi/handle.h"

namespace uefi {
namespace {

constexpr uint32_t kBootServiceDriver = 0x03050000;

EFI_STATUS Report(StatusCode code, const EFI_STATUS_CODE_DATA* data) {
  auto* service = Locate<EFI_STATUS_CODE_PROTOCOL>();
  if (!service) return EFI_NOT_FOUND;
  return service->ReportStatusCode(code.type, code.value, 0, nullptr, data);
}

}  // namespace

EFI_STATUS ReportStatusCodeValue(StatusCode code) { return Report(code, nullptr); }

void TraceText(const char* text) {
  constexpr uint16_t kHeaderSize = sizeof(EFI_STATUS_CODE_DATA);
  const TraceRecord record = {
      .header = {kHeaderSize, sizeof(TraceRecord) - kHeaderSize, TraceRecord::kType},
      .string_type = TraceRecord::kAscii,
      .text = text,
  };
  Report({EFI_DEBUG_CODE, kBootServiceDriver}, &record.header);
}

}  // namespace uefi
