#include "gui/core/pointer_device_source.h"

#include "gui/core/input_manager.h"
#include "gui/core/mouse_pointer.h"

namespace gui {
namespace {

using platform::PointerButton;
using platform::PointerDeviceProtocol;

PointerState::Button Translate(PointerButton button) {
  switch (button) {
    case PointerButton::Left: return PointerState::Button::Left;
    case PointerButton::Right: return PointerState::Button::Right;
    case PointerButton::Third: return PointerState::Button::Third;
    case PointerButton::WheelUp: return PointerState::Button::WheelUp;
    case PointerButton::WheelDown: return PointerState::Button::WheelDown;
    default: return PointerState::Button::None;
  }
}

}  // namespace

PointerDeviceSource::PointerDeviceSource(PointerDeviceProtocol& device, int width, int height)
    : device_(device) {
  device_.SetRange(&device_, 0, 0, width, height);
  device_.SetMode(&device_, PointerDeviceProtocol::kSetupMode);
  device_.SetPolling(&device_, PointerDeviceProtocol::kPollingOn);
  last_position_ = ReadPosition();
  last_button_ = ReadButton();
  CInputManager::Instance().SetPointerSource(this);
}

PointerDeviceSource::~PointerDeviceSource() {
  CInputManager::Instance().SetPointerSource(nullptr);
  device_.Stop(&device_);
}

Point PointerDeviceSource::ReadPosition() {
  device_.Update(&device_);
  Point position = last_position_;
  int32_t wheel = 0;
  device_.GetPosition(&device_, &position.x, &position.y, &wheel);
  return position;
}

PointerButton PointerDeviceSource::ReadButton() {
  PointerButton button = PointerButton::None;
  device_.GetButton(&device_, &button);
  return button;
}

std::optional<PointerState> PointerDeviceSource::GetState() {
  const Point position = ReadPosition();
  // Over the on-screen keypad, the buttons belong to its driver.
  const bool over_keypad = MousePointerHitTest(position.x, position.y);
  const PointerButton button = over_keypad ? PointerButton::None : ReadButton();
  if (!over_keypad && position == last_position_ && button == last_button_) return std::nullopt;
  last_position_ = position;
  last_button_ = button;
  return PointerState{position, Translate(button)};
}

void PointerDeviceSource::RunPeriodicService() { device_.PeriodicService(this); }

}  // namespace gui
