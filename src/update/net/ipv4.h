// IPv4 addresses as text, and the routes that the UDP and TCP instances are given.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "uefi/protocol/ip4_config.h"
#include "update/net/traced.h"

namespace net {

inline constexpr EFI_IPv4_ADDRESS kNoAddress{};

/// A dotted-decimal address. White space may come before it, and anything after white space.
std::optional<EFI_IPv4_ADDRESS> ParseIpv4(std::u16string_view text);
std::string ToText(const EFI_IPv4_ADDRESS& address);

using Routes = std::span<const EFI_IP4_ROUTE_TABLE>;

inline Routes RoutesOf(const EFI_IP4_IPCONFIG_DATA* configuration) {
  if (!configuration) return {};
  return {configuration->RouteTable, configuration->RouteTableSize};
}

/// Gives a UDP4 or TCP4 instance the routes that have a gateway.
template <typename Protocol>
EFI_STATUS AddRoutes(Protocol* instance, Routes routes) {
  for (const auto& [subnet, mask, gateway] : routes) {
    if (gateway == kNoAddress) continue;
    uefi::Trace("Route %a/%a via %a", ToText(subnet), ToText(mask), ToText(gateway));
    RETURN_IF_ERROR(instance->Routes(instance, false, &subnet, &mask, &gateway));
  }
  return EFI_SUCCESS;
}

}  // namespace net
