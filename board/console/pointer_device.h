#pragma once

#include "uefi/base.h"

namespace board {

/// What a tablet says when it is moved or pressed.
struct TabletReport {
  static constexpr int32_t kAxisRange = 0x8000;
  static constexpr uint8_t kLeft = 1;
  static constexpr uint8_t kRight = 2;
  static constexpr uint8_t kMiddle = 4;

  uint16_t x = kAxisRange / 2;
  uint16_t y = kAxisRange / 2;
  uint8_t buttons = 0;
  int8_t wheel = 0;  ///< Steps away from the user.
};

/// Installs PointerDeviceProtocol. It is there without a tablet too, since setup requires it.
EFI_STATUS InstallPointerDevice();

/// Queues a report, so that even a click which is over before the next poll is seen.
void ReportTablet(const TabletReport& report);

}  // namespace board
