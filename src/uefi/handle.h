// Typed access to the handle database. A protocol's struct names its GUID as `kGuid`.
#pragma once

#include <vector>

#include "uefi/system_table.h"

namespace uefi {

/// The first interface of a protocol, or null.
template <typename Protocol>
Protocol* Locate(const EFI_GUID& guid = Protocol::kGuid) {
  void* interface = nullptr;
  if (EFI_ERROR(gBS->LocateProtocol(&guid, nullptr, &interface))) return nullptr;
  return static_cast<Protocol*>(interface);
}

/// A handle's interface of a protocol, or null.
template <typename Protocol>
Protocol* ProtocolOn(EFI_HANDLE handle, const EFI_GUID& guid = Protocol::kGuid) {
  void* interface = nullptr;
  if (EFI_ERROR(gBS->HandleProtocol(handle, &guid, &interface))) return nullptr;
  return static_cast<Protocol*>(interface);
}

/// Installs an interface on `handle`; a null handle is replaced by a new one.
template <typename Protocol>
EFI_STATUS Install(EFI_HANDLE& handle, Protocol* interface,
                   const EFI_GUID& guid = Protocol::kGuid) {
  return gBS->InstallProtocolInterface(&handle, &guid, EFI_NATIVE_INTERFACE,
                                       const_cast<std::remove_const_t<Protocol>*>(interface));
}

/// Installs an interface on a handle of its own, for the rest of the boot.
template <typename Protocol>
EFI_STATUS Publish(Protocol* interface, const EFI_GUID& guid = Protocol::kGuid) {
  EFI_HANDLE handle = nullptr;
  return Install(handle, interface, guid);
}

template <typename Protocol>
EFI_STATUS Uninstall(EFI_HANDLE handle, Protocol* interface,
                     const EFI_GUID& guid = Protocol::kGuid) {
  return gBS->UninstallProtocolInterface(handle, &guid,
                                         const_cast<std::remove_const_t<Protocol>*>(interface));
}

// These also serve for markers, whose interface is null.
bool IsInstalled(const EFI_GUID& protocol);
bool HasProtocol(EFI_HANDLE handle, const EFI_GUID& protocol);
EFI_STATUS InstallMarker(EFI_HANDLE& handle, const EFI_GUID& marker);
EFI_STATUS UninstallMarker(EFI_HANDLE handle, const EFI_GUID& marker);

std::vector<EFI_HANDLE> HandlesWith(const EFI_GUID& protocol);
std::vector<EFI_HANDLE> EveryHandle();

template <typename Protocol>
std::vector<EFI_HANDLE> HandlesWith() {
  return HandlesWith(Protocol::kGuid);
}

/// Who has opened a handle's protocol, and how.
std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> OpenersOf(EFI_HANDLE handle,
                                                           const EFI_GUID& protocol);

}  // namespace uefi
