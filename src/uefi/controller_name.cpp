#include "uefi/controller_name.h"

#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/component_name.h"
#include "uefi/protocol/disk_io.h"

namespace uefi {
namespace {

template <typename Protocol>
std::optional<std::u16string> AskDriver(EFI_HANDLE driver, EFI_HANDLE controller, EFI_HANDLE child,
                                        std::initializer_list<const char*> languages) {
  Protocol* names = ProtocolOn<Protocol>(driver);
  if (!names) return std::nullopt;
  for (const char* language : languages) {
    const char16_t* name = nullptr;
    if (!EFI_ERROR(names->GetControllerName(names, controller, child, language, &name)) && name) {
      return name;
    }
  }
  return std::nullopt;
}

std::optional<std::u16string> NameFromDriver(EFI_HANDLE driver, EFI_HANDLE controller,
                                             EFI_HANDLE child) {
  auto name = AskDriver<EFI_COMPONENT_NAME2_PROTOCOL>(driver, controller, child, {"en-US", "en"});
  return name ? name : AskDriver<EFI_COMPONENT_NAME_PROTOCOL>(driver, controller, child, {"eng"});
}

}  // namespace

ControllerName GetControllerName(EFI_HANDLE controller, EFI_HANDLE child) {
  ControllerName result;
  PoolPtr<EFI_GUID*> protocols;
  size_t count = 0;
  if (EFI_ERROR(gBS->ProtocolsPerHandle(controller, protocols.out(), &count))) return result;

  const uint32_t how = child ? EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER : EFI_OPEN_PROTOCOL_BY_DRIVER;
  for (const EFI_GUID* protocol : std::span(protocols.get(), count)) {
    // Whoever has disk I/O open is a file system, which would give its own name.
    if (*protocol == EFI_DISK_IO_PROTOCOL::kGuid) continue;
    for (const auto& opener : OpenersOf(controller, *protocol)) {
      if (!(opener.Attributes & how) || (child && opener.ControllerHandle != child)) continue;
      result.child_found = child != nullptr;
      result.name = NameFromDriver(opener.AgentHandle, controller, child);
      if (result.name) return result;
    }
  }
  return result;
}

}  // namespace uefi
