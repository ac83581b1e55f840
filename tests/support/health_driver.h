#pragma once

#include <deque>
#include <string>
#include <vector>

#include "uefi/protocol/component_name.h"
#include "uefi/protocol/driver_health.h"

namespace test {

/// A driver that reports the health of its devices, and repairs them.
class HealthDriver : private EFI_DRIVER_HEALTH_PROTOCOL, private EFI_COMPONENT_NAME2_PROTOCOL {
 public:
  struct Device {
    EFI_HANDLE controller;
    EFI_HANDLE child;
    /// Empty for a device without a name.
    std::u16string name;
    EFI_DRIVER_HEALTH_STATUS health;
    EFI_DRIVER_HEALTH_STATUS health_after_repair = EfiDriverHealthStatusHealthy;
    std::vector<EFI_DRIVER_HEALTH_HII_MESSAGE> messages = {};
    EFI_HII_HANDLE forms = nullptr;
  };

  /// With an empty name the driver has no component-name protocol. It knows its names in French
  /// only, the first of its languages.
  explicit HealthDriver(std::u16string name);
  HealthDriver(const HealthDriver&) = delete;
  HealthDriver& operator=(const HealthDriver&) = delete;
  ~HealthDriver();

  EFI_HANDLE handle() const { return handle_; }

  /// Adds a device on a new handle, as a controller or as a child of one.
  Device& AddController(std::u16string name, EFI_DRIVER_HEALTH_STATUS health);
  Device& AddChild(const Device& parent, std::u16string name, EFI_DRIVER_HEALTH_STATUS health);

  std::deque<Device> devices;

 private:
  Device* Find(EFI_HANDLE controller, EFI_HANDLE child);
  EFI_STATUS Report(EFI_HANDLE controller, EFI_HANDLE child, EFI_DRIVER_HEALTH_STATUS* health,
                    EFI_DRIVER_HEALTH_HII_MESSAGE** messages, EFI_HII_HANDLE* forms);

  std::u16string name_;
  EFI_HANDLE handle_ = nullptr;
};

}  // namespace test
