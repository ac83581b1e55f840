#pragma once

#include "uefi/protocol/simple_network.h"

struct EFI_MANAGED_NETWORK_CONFIG_DATA {
  uint32_t ReceivedQueueTimeoutValue = 0;
  uint32_t TransmitQueueTimeoutValue = 0;
  uint16_t ProtocolTypeFilter = 0;
  bool EnableUnicastReceive = false;
  bool EnableMulticastReceive = false;
  bool EnableBroadcastReceive = false;
  bool EnablePromiscuousReceive = false;
  bool FlushQueuesOnReset = false;
  bool EnableReceiveTimestamps = false;
  bool DisableBackgroundPolling = false;
};
static_assert(sizeof(EFI_MANAGED_NETWORK_CONFIG_DATA) == 20);

struct EFI_MANAGED_NETWORK_RECEIVE_DATA {
  EFI_TIME Timestamp;
  EFI_EVENT RecycleEvent;
  uint32_t PacketLength;
  uint32_t HeaderLength;
  uint32_t AddressLength;
  uint32_t DataLength;
  bool BroadcastFlag;
  bool MulticastFlag;
  bool PromiscuousFlag;
  uint16_t ProtocolType;
  void* DestinationAddress;
  void* SourceAddress;
  void* MediaHeader;
  void* PacketData;
};
static_assert(sizeof(EFI_MANAGED_NETWORK_RECEIVE_DATA) == 80);

struct EFI_MANAGED_NETWORK_TRANSMIT_DATA {
  EFI_MAC_ADDRESS* DestinationAddress;
  EFI_MAC_ADDRESS* SourceAddress;
  uint16_t ProtocolType;
  uint32_t DataLength;
  uint16_t HeaderLength;
  uint16_t FragmentCount;
  EFI_FRAGMENT_DATA FragmentTable[1];
};
static_assert(sizeof(EFI_MANAGED_NETWORK_TRANSMIT_DATA) == 48);

struct EFI_MANAGED_NETWORK_COMPLETION_TOKEN {
  EFI_EVENT Event;
  EFI_STATUS Status;
  union {
    EFI_MANAGED_NETWORK_RECEIVE_DATA* RxData;
    EFI_MANAGED_NETWORK_TRANSMIT_DATA* TxData;
  } Packet;
};

struct EFI_MANAGED_NETWORK_PROTOCOL {
  static constexpr EFI_GUID kGuid = "7AB33A91-ACE5-4326-B572-E7EE33D39F16"_guid;
  static constexpr EFI_GUID kServiceBindingGuid = "F36FF770-A7E1-42CF-9ED2-56F0F271F44C"_guid;
  using Self = EFI_MANAGED_NETWORK_PROTOCOL;

  EFI_STATUS(*GetModeData)
  (Self* self, EFI_MANAGED_NETWORK_CONFIG_DATA* config, EFI_SIMPLE_NETWORK_MODE* mode);
  /// A null `config` resets the instance and aborts its tokens.
  EFI_STATUS (*Configure)(Self* self, const EFI_MANAGED_NETWORK_CONFIG_DATA* config);
  void* McastIpToMac;
  void* Groups;
  EFI_STATUS (*Transmit)(Self* self, EFI_MANAGED_NETWORK_COMPLETION_TOKEN* token);
  EFI_STATUS (*Receive)(Self* self, EFI_MANAGED_NETWORK_COMPLETION_TOKEN* token);
  EFI_STATUS (*Cancel)(Self* self, EFI_MANAGED_NETWORK_COMPLETION_TOKEN* token);
  EFI_STATUS (*Poll)(Self* self);
};
