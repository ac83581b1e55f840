#include "board/console/pointer_device.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/pointer_device.h"
#include "uefi/event.h"
#include "uefi/handle.h"

namespace board {
namespace {

using platform::PointerButton;
using platform::PointerDeviceProtocol;

/// One state of the pointer, in the tablet's coordinates.
struct Sample {
  uint16_t x;
  uint16_t y;
  PointerButton button;
};

struct Axis {
  int32_t start;
  int32_t length;

  int32_t ToScreen(uint16_t value) const {
    const int64_t clamped = std::min<int32_t>(value, TabletReport::kAxisRange - 1);
    return start + static_cast<int32_t>(clamped * length / TabletReport::kAxisRange);
  }
};

/// Beyond this many, nobody is reading, and the oldest are dropped.
constexpr size_t kMaxWaiting = 64;

Axis horizontal{0, 1024};
Axis vertical{0, 768};
Sample current{TabletReport().x, TabletReport().y, PointerButton::None};
std::vector<Sample> waiting;  // Reports arrive at TPL_NOTIFY.

PointerButton ButtonOf(const TabletReport& report) {
  if (report.buttons & TabletReport::kLeft) return PointerButton::Left;
  if (report.buttons & TabletReport::kRight) return PointerButton::Right;
  if (report.buttons & TabletReport::kMiddle) return PointerButton::Third;
  return PointerButton::None;
}

void TakeOldest() {
  current = waiting.front();
  waiting.erase(waiting.begin());
}

// Movements run together, but a press or a release stays where it happened.
void Enqueue(const Sample& sample) {
  if (!waiting.empty() && waiting.back().button == sample.button) {
    const Sample& before_last = waiting.size() > 1 ? waiting[waiting.size() - 2] : current;
    if (before_last.button == sample.button) waiting.pop_back();
  }
  if (waiting.size() == kMaxWaiting) TakeOldest();
  waiting.push_back(sample);
}

EFI_STATUS Update(PointerDeviceProtocol*) {
  const uefi::RaisedTpl lock(TPL_NOTIFY);
  if (!waiting.empty()) TakeOldest();
  return EFI_SUCCESS;
}

// A new user of the pointer must not receive clicks from before its time.
EFI_STATUS SetRange(PointerDeviceProtocol*, int32_t left, int32_t top, int32_t width,
                    int32_t height) {
  if (width <= 0 || height <= 0) return EFI_INVALID_PARAMETER;
  const uefi::RaisedTpl lock(TPL_NOTIFY);
  horizontal = {left, width};
  vertical = {top, height};
  while (!waiting.empty()) TakeOldest();
  return EFI_SUCCESS;
}

EFI_STATUS GetPosition(PointerDeviceProtocol*, int32_t* x, int32_t* y, int32_t* z) {
  if (!x || !y) return EFI_INVALID_PARAMETER;
  *x = horizontal.ToScreen(current.x);
  *y = vertical.ToScreen(current.y);
  if (z) *z = 0;
  return EFI_SUCCESS;
}

EFI_STATUS GetButton(PointerDeviceProtocol*, PointerButton* button) {
  if (!button) return EFI_INVALID_PARAMETER;
  *button = current.button;
  return EFI_SUCCESS;
}

bool IsActive(PointerDeviceProtocol*) {
  return !waiting.empty() || current.button != PointerButton::None;
}

/// This device draws nothing and needs no polling, so its other services have nothing to do.
constexpr auto kAccept = [](auto...) -> EFI_STATUS { return EFI_SUCCESS; };

PointerDeviceProtocol protocol{
    .Update = Update,
    .SetRange = SetRange,
    .Show = kAccept,
    .Hide = kAccept,
    .GetPosition = GetPosition,
    .SetMode = kAccept,
    .GetButton = GetButton,
    .Stop = kAccept,
    .SetPolling = kAccept,
    .IsActive = IsActive,
    .PeriodicService = [](void*) {},
};

}  // namespace

EFI_STATUS InstallPointerDevice() { return uefi::Publish(&protocol); }

void ReportTablet(const TabletReport& report) {
  const uefi::RaisedTpl lock(TPL_NOTIFY);
  const Sample sample{report.x, report.y, ButtonOf(report)};
  const PointerButton turn = report.wheel > 0 ? PointerButton::WheelUp : PointerButton::WheelDown;
  for (int step = 0; step < std::abs(report.wheel); ++step) {
    Enqueue({report.x, report.y, turn});
    Enqueue(sample);
  }
  if (report.wheel == 0) Enqueue(sample);
}

}  // namespace board
