#include "engine/hii_protocols.h"

#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/device_path_to_text.h"

namespace engine {
namespace {

template <typename Protocol>
bool LocateOnce(Protocol*& protocol) {
  if (!protocol) protocol = uefi::Locate<Protocol>();
  return protocol != nullptr;
}

}  // namespace

EFI_STATUS LocateHiiProtocols() {
  const bool found = LocateOnce(Hii.font) && LocateOnce(Hii.database) && LocateOnce(Hii.string) &&
                     LocateOnce(Hii.routing);
  return found ? EFI_SUCCESS : EFI_NOT_FOUND;
}

void LocateLibraryProtocols() {
  LocateOnce(Hii.string);
  LocateOnce(Hii.database);
  LocateOnce(Hii.routing);
  LocateOnce(Hii.font);
  LocateOnce(Hii.image);
}

uefi::Result<EFI_HANDLE> GetPackageListDriver(EFI_HII_HANDLE handle) {
  EFI_HANDLE driver = nullptr;
  EFI_STATUS status = LocateHiiProtocols();
  if (!EFI_ERROR(status))
    status = Hii.database->GetPackageListHandle(Hii.database, handle, &driver);
  if (EFI_ERROR(status)) return uefi::Error{status};
  return driver;
}

std::u16string GetPackageListPathText(EFI_HII_HANDLE handle) {
  const auto driver = GetPackageListDriver(handle);
  const auto* path = driver ? uefi::ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(*driver) : nullptr;
  const auto* converter = uefi::Locate<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>();
  if (!path || !converter) return {};
  const uefi::PoolPtr text(converter->ConvertDevicePathToText(path, false, false));
  return text ? text.get() : u"";
}

uefi::Result<EFI_UNICODE_COLLATION_PROTOCOL*> LocateUnicodeCollation() {
  EFI_UNICODE_COLLATION_PROTOCOL* collation = uefi::Locate<EFI_UNICODE_COLLATION2_PROTOCOL>();
  if (!LocateOnce(collation)) return uefi::Error{EFI_NOT_FOUND};
  return collation;
}

}  // namespace engine
