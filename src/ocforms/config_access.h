#pragma once

#include "ocforms/driver.h"
#include "uefi/device_path.h"
#include "uefi/protocol/hii_config_access.h"
#include "uefi/protocol/hii_config_routing.h"

namespace ocforms {

/// Serves the variable to the form browser, and answers the forms' callbacks.
class PyxPrivateData : public EFI_HII_CONFIG_ACCESS_PROTOCOL {
 public:
  PyxPrivateData(EFI_HII_CONFIG_ROUTING_PROTOCOL& routing, ApplySettings apply);

  const uefi::DevicePath& path() const { return path_; }

 private:
  EFI_STATUS Extract(const char16_t* request, const char16_t** progress, char16_t** results) const;
  EFI_STATUS Route(const char16_t* configuration, const char16_t** progress) const;

  EFI_HII_CONFIG_ROUTING_PROTOCOL& routing_;
  ApplySettings apply_;
  uefi::DevicePath path_;
};

}  // namespace ocforms
