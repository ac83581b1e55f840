#pragma once

#include "uefi/base.h"

enum EFI_CONSOLE_CONTROL_SCREEN_MODE : uint32_t {
  EfiConsoleControlScreenText,
  EfiConsoleControlScreenGraphics,
};

struct EFI_CONSOLE_CONTROL_PROTOCOL {
  static constexpr EFI_GUID kGuid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;
  using Self = EFI_CONSOLE_CONTROL_PROTOCOL;

  EFI_STATUS(*GetMode)
  (Self* self, EFI_CONSOLE_CONTROL_SCREEN_MODE* mode, bool* graphics_exists, bool* input_locked);
  EFI_STATUS (*SetMode)(Self* self, EFI_CONSOLE_CONTROL_SCREEN_MODE mode);
  /// Swallows all keys until `password` has been typed.
  EFI_STATUS (*LockStdIn)(Self* self, const char16_t* password);
};
