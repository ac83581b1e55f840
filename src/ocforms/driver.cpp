#include "ocforms/driver.h"

#include <algorithm>

#include "ocforms/config_access.h"
#include "ocforms/forms.h"
#include "strings/ocforms.h"
#include "uefi/handle.h"
#include "uefi/protocol/hii_database.h"

namespace ocforms {
namespace {

/// A variable from an earlier build gets the defaults for the bytes that were not defined then.
EFI_STATUS PrepareVariable() {
  PyxSetup record;
  // A variable too short to hold a version has the defaults behind its end already.
  LoadPyxSetup(record);
  if (record.layout_version < PyxSetup::kLayoutVersion) {
    const PyxSetup defaults;
    const uefi::ByteView added =
        uefi::BytesOf(defaults).first(PyxSetup::kLayoutVersion).subspan(record.layout_version);
    std::copy(added.begin(), added.end(), &uefi::MutableBytesOf(record)[record.layout_version]);
    record.layout_version = PyxSetup::kLayoutVersion;
  }
  UpdateItemVisibility(record);
  return SavePyxSetup(record);
}

EFI_STATUS PublishForms(ApplySettings apply) {
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  auto* routing = uefi::Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  if (!database || !routing) return EFI_NOT_FOUND;

  static std::optional<PyxPrivateData> driver;
  driver.emplace(*routing, apply);
  EFI_HII_CONFIG_ACCESS_PROTOCOL* access = &*driver;
  const EFI_DEVICE_PATH_PROTOCOL* path = driver->path().get();
  EFI_HANDLE handle = nullptr;
  RETURN_IF_ERROR(gBS->InstallMultipleProtocolInterfaces(&handle, &path->kGuid, path,
                                                         &access->kGuid, access, nullptr));

  const uefi::Bytes list = uefi::MakePackageList(PyxFormSetGuid, {BuildForms(), str::Packages()});
  EFI_HII_HANDLE forms = nullptr;
  if (!EFI_ERROR(database->NewPackageList(database, uefi::AsPackageList(list), handle, &forms)))
    return EFI_SUCCESS;
  gBS->UninstallMultipleProtocolInterfaces(handle, &path->kGuid, path, &access->kGuid, access,
                                           nullptr);
  return EFI_OUT_OF_RESOURCES;
}

}  // namespace

EFI_STATUS PyxDriverMain(ApplySettings apply) {
  if (!DetectCpuFamily().IsSupported()) return EFI_UNSUPPORTED;
  RETURN_IF_ERROR(PrepareVariable());
  return PublishForms(apply);
}

}  // namespace ocforms
