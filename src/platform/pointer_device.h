#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/base.h"

namespace platform {

/// What the pointer's buttons and wheel are doing. Any other code means no button.
enum class PointerButton : uint32_t {
  None = 0,
  Right = 1,
  Third = 4,
  Left = 6,
  WheelUp = 7,
  WheelDown = 10,
};

/// The firmware's mouse or touch device, in screen coordinates. The graphical setup requires it.
struct PointerDeviceProtocol {
  static constexpr EFI_GUID kGuid = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;

  /// The argument of `SetMode` during setup.
  static constexpr uint32_t kSetupMode = 3;
  /// The arguments of `SetPolling`: off while a progress dialog is open, on otherwise.
  static constexpr uint32_t kPollingOff = 0;
  static constexpr uint32_t kPollingOn = 2;

  using Self = PointerDeviceProtocol;

  void* reserved_0;
  /// Takes in what the device has reported; called before each read.
  EFI_STATUS (*Update)(Self* self);
  EFI_STATUS (*SetRange)(Self* self, int32_t left, int32_t top, int32_t width, int32_t height);
  EFI_STATUS (*Show)(Self* self);
  EFI_STATUS (*Hide)(Self* self);
  void* reserved_40;
  EFI_STATUS (*GetPosition)(Self* self, int32_t* x, int32_t* y, int32_t* z);
  void* reserved_56;
  EFI_STATUS (*SetMode)(Self* self, uint32_t mode);
  EFI_STATUS (*GetButton)(Self* self, PointerButton* button);
  void* reserved_80[2];
  EFI_STATUS (*Stop)(Self* self);
  void* reserved_104[3];
  EFI_STATUS (*SetPolling)(Self* self, uint32_t polling);
  void* reserved_136[2];
  /// Whether the user is working the device right now; periodic refreshes give way meanwhile.
  bool (*IsActive)(Self* self);
  /// Called once per pass of the graphical main loop with setup's pointer source.
  void (*PeriodicService)(void* pointer_source);
};
static_assert(sizeof(PointerDeviceProtocol) == 21 * sizeof(void*));
static_assert(offsetof(PointerDeviceProtocol, SetRange) == 16);
static_assert(offsetof(PointerDeviceProtocol, GetPosition) == 48);
static_assert(offsetof(PointerDeviceProtocol, SetMode) == 64);
static_assert(offsetof(PointerDeviceProtocol, GetButton) == 72);
static_assert(offsetof(PointerDeviceProtocol, Stop) == 96);
static_assert(offsetof(PointerDeviceProtocol, SetPolling) == 128);
static_assert(offsetof(PointerDeviceProtocol, IsActive) == 152);

}  // namespace platform
