#pragma once

#include "update/net/interfaces.h"

namespace net {

/// Obtains a DHCP lease on a card, or takes the one it has. `result` receives the address and a
/// default route through the lease's router.
EFI_STATUS Cable_Init(CableInterface* self, EFI_HANDLE controller, EFI_IP4_IPCONFIG_DATA* result);

}  // namespace net
