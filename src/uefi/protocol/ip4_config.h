#pragma once

#include "uefi/protocol/ip4.h"

struct EFI_IP4_IPCONFIG_DATA {
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint32_t RouteTableSize;
  EFI_IP4_ROUTE_TABLE* RouteTable;
};
static_assert(sizeof(EFI_IP4_IPCONFIG_DATA) == 24);

/// Finds a card's default address. Newer firmware has `EFI_IP4_CONFIG2_PROTOCOL` in its place.
struct EFI_IP4_CONFIG_PROTOCOL {
  static constexpr EFI_GUID kGuid = "3B95AA31-3793-434B-8667-C8070892E05E"_guid;
  using Self = EFI_IP4_CONFIG_PROTOCOL;

  EFI_STATUS (*Start)(Self* self, EFI_EVENT done, EFI_EVENT reconfigured);
  EFI_STATUS (*Stop)(Self* self);
  /// The route table follows the record in the same buffer.
  EFI_STATUS (*GetData)(Self* self, size_t* size, EFI_IP4_IPCONFIG_DATA* data);
};
