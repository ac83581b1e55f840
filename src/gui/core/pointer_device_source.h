#pragma once

#include "gui/core/input_listeners.h"
#include "platform/pointer_device.h"

namespace gui {

/// Feeds the input manager from the firmware's pointer device for as long as it exists.
class PointerDeviceSource final : public PointerSource {
 public:
  /// Sets the device up for a screen of the given size.
  PointerDeviceSource(platform::PointerDeviceProtocol& device, int width, int height);
  PointerDeviceSource(const PointerDeviceSource&) = delete;
  PointerDeviceSource& operator=(const PointerDeviceSource&) = delete;
  /// Stops the device.
  ~PointerDeviceSource();

  std::optional<PointerState> GetState() override;
  void RunPeriodicService() override;

 private:
  Point ReadPosition();
  platform::PointerButton ReadButton();

  platform::PointerDeviceProtocol& device_;
  Point last_position_;
  platform::PointerButton last_button_ = platform::PointerButton::None;
};

}  // namespace gui
