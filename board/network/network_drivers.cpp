#include "board/network/network_drivers.h"

#include "board/network/ip4_config.h"
#include "board/network/pppoe_tunnel.h"
#include "platform/network_stack.h"
#include "uefi/handle.h"

namespace board {

EFI_STATUS StartNetworkDrivers() {
  const auto stack = platform::NetworkStackVar::kVariable.ReadAs<platform::NetworkStackVar>();
  if (stack && stack->enabled != 1) {
    for (EFI_HANDLE card : uefi::HandlesWith<EFI_SIMPLE_NETWORK_PROTOCOL>()) {
      gBS->DisconnectController(card, nullptr, nullptr);
    }
    return EFI_SUCCESS;
  }
  for (EFI_HANDLE card : uefi::HandlesWith<EFI_SIMPLE_NETWORK_PROTOCOL>()) {
    AttachPppoeTunnel(*uefi::ProtocolOn<EFI_SIMPLE_NETWORK_PROTOCOL>(card));
  }
  return InstallIp4Config();
}

}  // namespace board
