#pragma once

#include "ocforms/driver.h"
#include "uefi/device_path.h"
#include "uefi/protocol/hii_config_access.h"
#include "uefi/protocol/hii_config_routing.h"
#include "uefi/protocol/hii_database.h"
#include "uefi/protocol/hii_string.h"

namespace ocforms {

/// Serves the variable to the form browser, and answers the forms' callbacks. The protocol is the
/// record's first part, so that each service finds the record from its `This`.
class PyxPrivateData : public EFI_HII_CONFIG_ACCESS_PROTOCOL {
 public:
  /// "PYXD", as a u64.
  static constexpr uint64_t kSignature = 0x44585950;

  struct Protocols {
    EFI_HII_DATABASE_PROTOCOL* database = nullptr;
    EFI_HII_STRING_PROTOCOL* strings = nullptr;
    EFI_HII_CONFIG_ROUTING_PROTOCOL* routing = nullptr;
  };

  PyxPrivateData(const Protocols& protocols, ApplySettings apply);

  const uefi::DevicePath& path() const { return path_; }
  /// What the services work on: the variable as the last ExtractConfig read it, or the browser's
  /// copy as the last Callback found it. RouteConfig lays the configuration over it.
  const PyxSetup& store() const { return store_; }

  EFI_HANDLE driver_handle = nullptr;
  EFI_HII_HANDLE hii_handle = nullptr;

 private:
  /// The record of a service's `This`; null when it is not one.
  static PyxPrivateData* FromThis(EFI_HII_CONFIG_ACCESS_PROTOCOL* self);

  EFI_STATUS Extract(const char16_t* request, const char16_t** progress, char16_t** results);
  EFI_STATUS Route(const char16_t* configuration, const char16_t** progress);
  EFI_STATUS Answer(EFI_BROWSER_ACTION action, EFI_QUESTION_ID question, EFI_IFR_TYPE_VALUE& value);

  uint64_t signature_ = kSignature;
  Protocols protocols_;
  ApplySettings apply_;
  PyxSetup store_{};
  uefi::DevicePath path_;
};

}  // namespace ocforms
