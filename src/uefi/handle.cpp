#include "uefi/handle.h"

#include "uefi/pool.h"

namespace uefi {
namespace {

std::vector<EFI_HANDLE> FindHandles(EFI_LOCATE_SEARCH_TYPE search, const EFI_GUID* protocol) {
  PoolPtr<EFI_HANDLE> handles;
  size_t count = 0;
  if (EFI_ERROR(gBS->LocateHandleBuffer(search, protocol, nullptr, &count, handles.out())))
    return {};
  return {handles.get(), handles.get() + count};
}

}  // namespace

bool IsInstalled(const EFI_GUID& protocol) {
  void* interface = nullptr;
  return !EFI_ERROR(gBS->LocateProtocol(&protocol, nullptr, &interface));
}

bool HasProtocol(EFI_HANDLE handle, const EFI_GUID& protocol) {
  void* interface = nullptr;
  return !EFI_ERROR(gBS->HandleProtocol(handle, &protocol, &interface));
}

EFI_STATUS InstallMarker(EFI_HANDLE& handle, const EFI_GUID& marker) {
  return Install<void>(handle, nullptr, marker);
}

EFI_STATUS UninstallMarker(EFI_HANDLE handle, const EFI_GUID& marker) {
  return Uninstall<void>(handle, nullptr, marker);
}

std::vector<EFI_HANDLE> HandlesWith(const EFI_GUID& protocol) {
  return FindHandles(ByProtocol, &protocol);
}

std::vector<EFI_HANDLE> EveryHandle() { return FindHandles(AllHandles, nullptr); }

std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> OpenersOf(EFI_HANDLE handle,
                                                           const EFI_GUID& protocol) {
  PoolPtr<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> entries;
  size_t count = 0;
  if (EFI_ERROR(gBS->OpenProtocolInformation(handle, &protocol, entries.out(), &count))) return {};
  return {entries.get(), entries.get() + count};
}

}  // namespace uefi
