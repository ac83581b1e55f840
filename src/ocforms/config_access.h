#pragma once

#include <string>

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
  EFI_STATUS Answer(EFI_BROWSER_ACTION action, EFI_QUESTION_ID question,
                    EFI_IFR_TYPE_VALUE& value) const;
  /// The browser's unsaved copy of the store.
  std::optional<PyxSetup> GetBrowserData() const;

  EFI_HII_CONFIG_ROUTING_PROTOCOL& routing_;
  ApplySettings apply_;
  uefi::DevicePath path_;
};

}  // namespace ocforms
