/*
 * Brings the stored settings record up to the current layout, then publishes the form package for
 * the browser, provided that the processor passes detection. PyxDriverMain runs these steps in
 * that order and stops at the first error, so an unsupported processor leaves the variable
 * unwritten. The published record is static because the firmware keeps using it after the entry
 * point has returned.
 */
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
  // The layout version doubles as a byte offset. With a stored version v, bytes v to
  // kLayoutVersion - 1 come from the defaults and the others keep what was loaded, so new fields
  // belong behind the bytes already counted.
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

template <typename Protocol>
EFI_STATUS LocateInto(Protocol*& interface) {
  void* found = nullptr;
  const EFI_STATUS status = gBS->LocateProtocol(&Protocol::kGuid, nullptr, &found);
  interface = static_cast<Protocol*>(found);
  return status;
}

EFI_STATUS PublishForms(ApplySettings apply) {
  PyxPrivateData::Protocols protocols;
  RETURN_IF_ERROR(LocateInto(protocols.database));
  RETURN_IF_ERROR(LocateInto(protocols.strings));
  RETURN_IF_ERROR(LocateInto(protocols.routing));

  static std::optional<PyxPrivateData> driver;
  driver.emplace(protocols, apply);
  EFI_HII_CONFIG_ACCESS_PROTOCOL* access = &*driver;
  const EFI_DEVICE_PATH_PROTOCOL* path = driver->path().get();
  // driver_handle is still null, so the firmware creates a handle and stores it there. The package
  // list below is registered against that handle, hence the order.
  RETURN_IF_ERROR(gBS->InstallMultipleProtocolInterfaces(&driver->driver_handle, &path->kGuid, path,
                                                         &access->kGuid, access, nullptr));

  const uefi::Bytes list = uefi::MakePackageList(PyxFormSetGuid, {BuildForms(), str::Packages()});
  EFI_HII_DATABASE_PROTOCOL* database = protocols.database;
  if (!EFI_ERROR(database->NewPackageList(database, uefi::AsPackageList(list),
                                          driver->driver_handle, &driver->hii_handle))) {
    return EFI_SUCCESS;
  }
  // Withdraws both protocols, so that a failed registration leaves no handle without forms.
  gBS->UninstallMultipleProtocolInterfaces(driver->driver_handle, &path->kGuid, path,
                                           &access->kGuid, access, nullptr);
  return EFI_OUT_OF_RESOURCES;
}

}  // namespace

EFI_STATUS PyxDriverMain(ApplySettings apply) {
  if (!DetectCpuFamily().IsSupported()) return EFI_UNSUPPORTED;
  RETURN_IF_ERROR(PrepareVariable());
  return PublishForms(apply);
}

}  // namespace ocforms
