#include "board/firmware/status_code_log.h"

#include "board/log.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/protocol/status_code_handler.h"
#include "uefi/status_code.h"

namespace board {
namespace {

EFI_RSC_HANDLER_PROTOCOL* router;
bool logging_progress = false;

// The pool is out of bounds here: codes also arrive at high priority and from ExitBootServices.
void LogCode(std::string_view kind, uint32_t value) {
  char digits[8];
  for (char& digit : digits) {
    digit = "0123456789ABCDEF"[value >> 28];
    value <<= 4;
  }
  LogLine({kind, " ", {digits, sizeof(digits)}});
}

EFI_STATUS OnStatusCode(uint32_t type, uint32_t value, uint32_t, const EFI_GUID*,
                        const EFI_STATUS_CODE_DATA* data) {
  const uint32_t kind = type & EFI_STATUS_CODE_TYPE_MASK;
  if (kind == EFI_ERROR_CODE) {
    LogCode("error", value);
  } else if (kind == EFI_PROGRESS_CODE && logging_progress) {
    LogCode("progress", value);
  } else if (kind == EFI_DEBUG_CODE && data && data->Type == uefi::TraceRecord::kType) {
    const auto* record = reinterpret_cast<const uefi::TraceRecord*>(data);
    if (record->string_type == uefi::TraceRecord::kAscii) LogLine({"trace ", record->text});
  }
  return EFI_SUCCESS;
}

void OnExitBootServices(EFI_EVENT, void*) {
  router->Unregister(OnStatusCode);
  LogLine({"board: boot services end"});
}

}  // namespace

EFI_STATUS StartStatusCodeLog() {
  router = uefi::Locate<EFI_RSC_HANDLER_PROTOCOL>();
  if (!router) return EFI_NOT_FOUND;
  auto end = uefi::Event::OnGroup(EFI_EVENT_GROUP_EXIT_BOOT_SERVICES, OnExitBootServices);
  if (!end) return end.status();
  const EFI_STATUS status = router->Register(OnStatusCode, TPL_HIGH_LEVEL);
  if (!EFI_ERROR(status)) end->release();
  return status;
}

void LogProgressCodes() { logging_progress = true; }

}  // namespace board
