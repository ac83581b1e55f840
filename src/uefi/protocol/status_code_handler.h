#pragma once

#include "uefi/protocol/status_code.h"

using EFI_RSC_HANDLER_CALLBACK = decltype(EFI_STATUS_CODE_PROTOCOL::ReportStatusCode);

/// The router that passes each status code on to its listeners.
struct EFI_RSC_HANDLER_PROTOCOL {
  static constexpr EFI_GUID kGuid = "86212936-0E76-41C8-A03A-2AF2FC1C39E2"_guid;

  /// A listener registered at TPL_HIGH_LEVEL is called at once, and also at run time.
  EFI_STATUS (*Register)(EFI_RSC_HANDLER_CALLBACK listener, EFI_TPL level);
  EFI_STATUS (*Unregister)(EFI_RSC_HANDLER_CALLBACK listener);
};
