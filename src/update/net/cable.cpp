#include "update/net/cable.h"

#include "uefi/pool.h"
#include "uefi/protocol/dhcp4.h"
#include "update/net/completion.h"
#include "update/net/ipv4.h"
#include "update/net/service_child.h"

namespace net {
namespace {

constexpr uefi::Duration kLeaseTimeout = uefi::Seconds(11);

enum DhcpOption : uint8_t { kSubnetMask = 1, kRouter = 3, kDnsServers = 6, kParameterList = 55 };

constexpr struct {
  EFI_DHCP4_PACKET_OPTION header{kParameterList, 3};
  uint8_t wanted[3]{kSubnetMask, kRouter, kDnsServers};
} kParameterRequest;

EFI_STATUS RequestLease(EFI_DHCP4_PROTOCOL* dhcp, EFI_DHCP4_CONFIG_DATA config,
                        Completion& finished) {
  const EFI_DHCP4_PACKET_OPTION* const options[] = {&kParameterRequest.header};
  config.OptionCount = std::size(options);
  config.OptionList = options;
  RETURN_IF_ERROR(
      Traced("Cable_Init DHCP configurature fail -%r!", dhcp->Configure(dhcp, &config)));
  RETURN_IF_ERROR(Traced("Cable_Init create event fail -%r!", finished.Create()));
  RETURN_IF_ERROR(Traced("Cable_Init start fail -%r!", dhcp->Start(dhcp, finished.Arm())));

  const EFI_STATUS status = WaitUntil([&] { return finished.done(); }, kLeaseTimeout, Pause);
  // The state belongs to the card: left in mid-negotiation, it would refuse the next attempt.
  if (EFI_ERROR(status)) dhcp->Stop(dhcp);
  return Traced("Cable_Init timeout fail -%r!", status);
}

EFI_STATUS TakeLease(const EFI_DHCP4_MODE_DATA& lease, EFI_IP4_IPCONFIG_DATA& result) {
  const EFI_IP4_ROUTE_TABLE default_route{kNoAddress, kNoAddress, lease.RouterAddress};
  auto routes = uefi::PoolBuffer::CopyOf(uefi::BytesOf(default_route));
  if (!routes) return routes.status();
  result = {lease.ClientAddress, lease.SubnetMask, 1,
            reinterpret_cast<EFI_IP4_ROUTE_TABLE*>(routes->release())};
  uefi::Trace("Cable_Init start success:    %a    %a    %a", ToText(lease.ClientAddress),
              ToText(lease.SubnetMask), ToText(lease.RouterAddress));
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS Cable_Init(CableInterface* self, EFI_HANDLE controller, EFI_IP4_IPCONFIG_DATA* result) {
  if (!self || !controller || !result) {
    return Traced("Cable_Init invalid parameters!", EFI_INVALID_PARAMETER);
  }
  Completion finished;
  ServiceChild<EFI_DHCP4_PROTOCOL> dhcp;
  RETURN_IF_ERROR(Traced("Cable_Init create service child fail -%r!",
                         dhcp.Open(controller, self->ImageHandle)));

  EFI_DHCP4_MODE_DATA mode{};
  RETURN_IF_ERROR(dhcp->GetModeData(dhcp.get(), &mode));
  if (mode.State == Dhcp4Bound) {
    uefi::Trace("Cable_Init DHCP already complete!");
  } else {
    RETURN_IF_ERROR(RequestLease(dhcp.get(), mode.ConfigData, finished));
    RETURN_IF_ERROR(dhcp->GetModeData(dhcp.get(), &mode));
  }
  return mode.State == Dhcp4Bound ? TakeLease(mode, *result) : EFI_NO_MAPPING;
}

}  // namespace net
