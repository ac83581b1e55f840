// What the network protocols have in common.
#pragma once

#include <array>

#include "uefi/base.h"

struct EFI_IPv4_ADDRESS {
  std::array<uint8_t, 4> Addr;

  friend constexpr bool operator==(const EFI_IPv4_ADDRESS&, const EFI_IPv4_ADDRESS&) = default;
};
static_assert(sizeof(EFI_IPv4_ADDRESS) == 4);

struct EFI_MAC_ADDRESS {
  uint8_t Addr[32];
};

/// One piece of a packet. The standard declares it anew for each protocol.
struct EFI_FRAGMENT_DATA {
  uint32_t FragmentLength;
  void* FragmentBuffer;
};

/// Makes and destroys the instances of a protocol on a network card. Each protocol names the GUID
/// of its own binding as `kServiceBindingGuid`.
struct EFI_SERVICE_BINDING_PROTOCOL {
  using Self = EFI_SERVICE_BINDING_PROTOCOL;

  EFI_STATUS (*CreateChild)(Self* self, EFI_HANDLE* child);
  EFI_STATUS (*DestroyChild)(Self* self, EFI_HANDLE child);
};
