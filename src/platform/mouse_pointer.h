#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pointer_device.h"
#include "uefi/base.h"
#include "uefi/protocol/graphics_output.h"

namespace platform {

/// Which keys the picture of `MousePointerProtocol` offers.
enum class PointerInputMode : uint32_t {
  Off = 0,
  Decimal = 1,
  Text = 3,  ///< Also for hexadecimal numbers and passwords.
};

/// An optional driver that draws a picture and reads the pointer over it: an on-screen keypad.
struct MousePointerProtocol {
  static constexpr EFI_GUID kGuid = {
      0x96FD60F3, 0x0BC8, 0x4A11, {0x84, 0xF1, 0x2E, 0xB1, 0xCB, 0x5B, 0xA5, 0xA3}};

  using Self = MousePointerProtocol;

  EFI_STATUS (*Start)(Self* self);
  void* reserved_8[2];
  EFI_STATUS (*Show)(Self* self);
  EFI_STATUS (*Hide)(Self* self);
  void* reserved_40;
  EFI_STATUS (*SetPosition)(Self* self, uint32_t left, uint32_t top);
  EFI_STATUS (*SetInputMode)(Self* self, PointerInputMode mode);
  EFI_STATUS (*GetSize)(Self* self, uint32_t* width, uint32_t* height);
  /// Copies the picture into width * height 32-bit pixels.
  EFI_STATUS (*CopyPicture)(Self* self, uint32_t* pixels);
  /// `corner` is 0 for the top left one.
  EFI_STATUS (*GetPosition)(Self* self, uint32_t corner, uint32_t* top, uint32_t* left);
  /// The device that the driver reads; null withdraws it.
  EFI_STATUS (*SetPointerDevice)(Self* self, PointerDeviceProtocol* device);
  /// Not zero while the driver shows its picture.
  uint8_t active;
  EFI_STATUS (*Stop)(Self* self);
  /// The display that the driver draws on, with `use` 1; null and 0 withdraw it.
  EFI_STATUS (*SetDisplay)(Self* self, EFI_GRAPHICS_OUTPUT_PROTOCOL* display, uint32_t use);
};
static_assert(offsetof(MousePointerProtocol, Show) == 24);
static_assert(offsetof(MousePointerProtocol, SetInputMode) == 56);
static_assert(offsetof(MousePointerProtocol, GetPosition) == 80);
static_assert(offsetof(MousePointerProtocol, active) == 96);
static_assert(offsetof(MousePointerProtocol, SetDisplay) == 112);

}  // namespace platform
