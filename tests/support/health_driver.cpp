/*
 * Plays a driver that publishes its health and its names on one handle. The protocol functions are
 * lambdas without captures that turn the interface pointer back into the object and look a device
 * up by its pair of controller and child handles. Tests may change `devices` directly, and the
 * next protocol call sees the change because nothing is cached.
 */
#include "tests/support/health_driver.h"

#include <algorithm>

#include "uefi/handle.h"
#include "uefi/pool.h"

namespace test {
namespace {

constexpr EFI_GUID kDeviceMarker = "7E570002-51D3-4A6C-9B0E-3F2A6C1D8E00"_guid;

EFI_HANDLE NewHandle() {
  EFI_HANDLE handle = nullptr;
  // A UEFI handle exists only while a protocol is installed on it, so the marker is what brings a
  // device's handle into being.
  uefi::InstallMarker(handle, kDeviceMarker);
  return handle;
}

// The text handed out belongs to the driver or device and lasts only as long as that string is
// left unchanged. A request for en-US fails although the driver lists that language, so callers
// have to cope with a listed language that has no name.
EFI_STATUS GiveName(const std::u16string& name, std::string_view language, const char16_t** out) {
  if (name.empty() || language != "fr-FR") return EFI_UNSUPPORTED;
  *out = name.c_str();
  return EFI_SUCCESS;
}

}  // namespace

HealthDriver::HealthDriver(std::u16string name) : name_(std::move(name)) {
  GetHealthStatus = [](EFI_DRIVER_HEALTH_PROTOCOL* self, auto... arguments) {
    return static_cast<HealthDriver*>(self)->Report(arguments...);
  };
  Repair = [](EFI_DRIVER_HEALTH_PROTOCOL* self, EFI_HANDLE controller, EFI_HANDLE child,
              RepairNotify) -> EFI_STATUS {
    Device* device = static_cast<HealthDriver*>(self)->Find(controller, child);
    if (!device) return EFI_UNSUPPORTED;
    // The repair is over at once, without a call to the progress function. The device takes on the
    // outcome chosen for it, so a test can make a repair fail by setting another status
    // beforehand.
    device->health = device->health_after_repair;
    return EFI_SUCCESS;
  };
  // The component-name interface is the second base and lies at another address than the object,
  // so the cast has to be a static_cast, which adjusts the pointer.
  GetDriverName = [](EFI_COMPONENT_NAME_PROTOCOL* self, const char* language,
                     const char16_t** out) {
    return GiveName(static_cast<HealthDriver*>(self)->name_, language, out);
  };
  GetControllerName = [](EFI_COMPONENT_NAME_PROTOCOL* self, EFI_HANDLE controller, EFI_HANDLE child,
                         const char* language, const char16_t** out) -> EFI_STATUS {
    const Device* device = static_cast<HealthDriver*>(self)->Find(controller, child);
    return device ? GiveName(device->name, language, out) : EFI_UNSUPPORTED;
  };
  SupportedLanguages = "fr-FR;en-US";

  uefi::Install<EFI_DRIVER_HEALTH_PROTOCOL>(handle_, this);
  if (!name_.empty()) uefi::Install<EFI_COMPONENT_NAME2_PROTOCOL>(handle_, this);
}

HealthDriver::~HealthDriver() {
  // Must match the constructor's condition, which holds because `name_` does not change in
  // between.
  if (!name_.empty()) uefi::Uninstall<EFI_COMPONENT_NAME2_PROTOCOL>(handle_, this);
  uefi::Uninstall<EFI_DRIVER_HEALTH_PROTOCOL>(handle_, this);
}

HealthDriver::Device& HealthDriver::AddController(std::u16string name,
                                                  EFI_DRIVER_HEALTH_STATUS health) {
  // Adding at the end of a deque leaves references to its other elements valid, so a test can keep
  // those it got earlier. The null child marks the controller itself.
  return devices.emplace_back(Device{NewHandle(), nullptr, std::move(name), health});
}

HealthDriver::Device& HealthDriver::AddChild(const Device& parent, std::u16string name,
                                             EFI_DRIVER_HEALTH_STATUS health) {
  return devices.emplace_back(Device{parent.controller, NewHandle(), std::move(name), health});
}

HealthDriver::Device* HealthDriver::Find(EFI_HANDLE controller, EFI_HANDLE child) {
  for (Device& device : devices) {
    if (device.controller == controller && device.child == child) return &device;
  }
  return nullptr;
}

EFI_STATUS HealthDriver::Report(EFI_HANDLE controller, EFI_HANDLE child,
                                EFI_DRIVER_HEALTH_STATUS* health,
                                EFI_DRIVER_HEALTH_HII_MESSAGE** messages, EFI_HII_HANDLE* forms) {
  if (!controller) {
    // A null controller asks about the driver as a whole. Any device that is not healthy, whatever
    // its exact status, makes this Failed, and a driver without devices counts as healthy.
    const bool well = std::ranges::all_of(devices, [](const Device& device) {
      return device.health == EfiDriverHealthStatusHealthy;
    });
    *health = well ? EfiDriverHealthStatusHealthy : EfiDriverHealthStatusFailed;
    return EFI_SUCCESS;
  }

  const Device* device = Find(controller, child);
  if (!device) return EFI_UNSUPPORTED;
  *health = device->health;
  if (forms) *forms = device->forms;
  if (messages && !device->messages.empty()) {
    // The list ends with an empty entry, so two messages give three entries. It is copied to pool
    // memory and released because the caller frees it.
    std::vector<EFI_DRIVER_HEALTH_HII_MESSAGE> list = device->messages;
    list.emplace_back();
    *messages = reinterpret_cast<EFI_DRIVER_HEALTH_HII_MESSAGE*>(
        uefi::PoolBuffer::CopyOf(uefi::ElementBytes(list))->release());
  }
  return EFI_SUCCESS;
}

}  // namespace test
