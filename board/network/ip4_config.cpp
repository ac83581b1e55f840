#include "board/network/ip4_config.h"

#include <algorithm>
#include <forward_list>

#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/ip4_config.h"
#include "uefi/protocol/ip4_config2.h"

namespace board {
namespace {

struct Ip4Config : EFI_IP4_CONFIG_PROTOCOL {
  EFI_IP4_CONFIG2_PROTOCOL* successor;
  /// Set between `Start` and `Stop`. It is signalled at every change of the address.
  EFI_EVENT done = nullptr;
};

std::forward_list<Ip4Config> instances;

EFI_STATUS Start(EFI_IP4_CONFIG_PROTOCOL* protocol, EFI_EVENT done, EFI_EVENT reconfigured) {
  auto& self = *static_cast<Ip4Config*>(protocol);
  if (!done || !reconfigured) return EFI_INVALID_PARAMETER;
  if (self.done) return EFI_ALREADY_STARTED;
  RETURN_IF_ERROR(
      self.successor->RegisterDataNotify(self.successor, Ip4Config2DataTypeInterfaceInfo, done));
  self.done = done;
  const EFI_IP4_CONFIG2_POLICY policy = Ip4Config2PolicyDhcp;
  return self.successor->SetData(self.successor, Ip4Config2DataTypePolicy, sizeof(policy), &policy);
}

EFI_STATUS Stop(EFI_IP4_CONFIG_PROTOCOL* protocol) {
  auto& self = *static_cast<Ip4Config*>(protocol);
  if (!self.done) return EFI_NOT_STARTED;
  return self.successor->UnregisterDataNotify(self.successor, Ip4Config2DataTypeInterfaceInfo,
                                              std::exchange(self.done, nullptr));
}

EFI_STATUS GetData(EFI_IP4_CONFIG_PROTOCOL* protocol, size_t* size, EFI_IP4_IPCONFIG_DATA* data) {
  auto& self = *static_cast<Ip4Config*>(protocol);
  if (!size) return EFI_INVALID_PARAMETER;
  if (!self.done) return EFI_NOT_STARTED;
  const auto buffer = uefi::FetchSized([&](size_t* info_size, void* info) {
    return self.successor->GetData(self.successor, Ip4Config2DataTypeInterfaceInfo, info_size,
                                   info);
  });
  if (!buffer) return buffer.status();
  const auto info = uefi::ReadAt<EFI_IP4_CONFIG2_INTERFACE_INFO>(buffer->bytes());
  if (!info || info->StationAddress == EFI_IPv4_ADDRESS{}) return EFI_NOT_READY;

  const size_t needed = sizeof(*data) + info->RouteTableSize * sizeof(EFI_IP4_ROUTE_TABLE);
  if (std::exchange(*size, needed) < needed || !data) return EFI_BUFFER_TOO_SMALL;
  *data = {info->StationAddress, info->SubnetMask, info->RouteTableSize,
           reinterpret_cast<EFI_IP4_ROUTE_TABLE*>(data + 1)};
  std::copy_n(info->RouteTable, info->RouteTableSize, data->RouteTable);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS InstallIp4Config() {
  for (EFI_HANDLE card : uefi::HandlesWith<EFI_IP4_CONFIG2_PROTOCOL>()) {
    instances.push_front(
        {{Start, Stop, GetData}, uefi::ProtocolOn<EFI_IP4_CONFIG2_PROTOCOL>(card)});
    RETURN_IF_ERROR(uefi::Install<EFI_IP4_CONFIG_PROTOCOL>(card, &instances.front()));
  }
  return EFI_SUCCESS;
}

}  // namespace board
