#pragma once

#include "uefi/protocol/network.h"

struct EFI_TCP4_ACCESS_POINT {
  bool UseDefaultAddress = false;
  EFI_IPv4_ADDRESS StationAddress{};
  EFI_IPv4_ADDRESS SubnetMask{};
  uint16_t StationPort = 0;
  EFI_IPv4_ADDRESS RemoteAddress{};
  uint16_t RemotePort = 0;
  bool ActiveFlag = false;
};
static_assert(sizeof(EFI_TCP4_ACCESS_POINT) == 20);

/// Times are in seconds.
struct EFI_TCP4_OPTION {
  uint32_t ReceiveBufferSize = 0;
  uint32_t SendBufferSize = 0;
  uint32_t MaxSynBackLog = 0;
  uint32_t ConnectionTimeout = 0;
  uint32_t DataRetries = 0;
  uint32_t FinTimeout = 0;
  uint32_t TimeWaitTimeout = 0;
  uint32_t KeepAliveProbes = 0;
  uint32_t KeepAliveTime = 0;
  uint32_t KeepAliveInterval = 0;
  bool EnableNagle = false;
  bool EnableTimeStamp = false;
  bool EnableWindowScaling = false;
  bool EnableSelectiveAck = false;
  bool EnablePathMtuDiscovery = false;
};
static_assert(sizeof(EFI_TCP4_OPTION) == 48);

struct EFI_TCP4_CONFIG_DATA {
  uint8_t TypeOfService = 0;
  uint8_t TimeToLive = 0;
  EFI_TCP4_ACCESS_POINT AccessPoint;
  const EFI_TCP4_OPTION* ControlOption = nullptr;
};
static_assert(sizeof(EFI_TCP4_CONFIG_DATA) == 32);

struct EFI_TCP4_COMPLETION_TOKEN {
  EFI_EVENT Event;
  EFI_STATUS Status;
};

struct EFI_TCP4_CONNECTION_TOKEN {
  EFI_TCP4_COMPLETION_TOKEN CompletionToken;
};

struct EFI_TCP4_RECEIVE_DATA {
  bool UrgentFlag;
  uint32_t DataLength;
  uint32_t FragmentCount;
  EFI_FRAGMENT_DATA FragmentTable[1];
};

struct EFI_TCP4_TRANSMIT_DATA {
  bool Push;
  bool Urgent;
  uint32_t DataLength;
  uint32_t FragmentCount;
  EFI_FRAGMENT_DATA FragmentTable[1];
};

struct EFI_TCP4_IO_TOKEN {
  EFI_TCP4_COMPLETION_TOKEN CompletionToken;
  union {
    EFI_TCP4_RECEIVE_DATA* RxData;
    EFI_TCP4_TRANSMIT_DATA* TxData;
  } Packet;
};

struct EFI_TCP4_CLOSE_TOKEN {
  EFI_TCP4_COMPLETION_TOKEN CompletionToken;
  bool AbortOnClose;
};

enum class EFI_TCP4_CONNECTION_STATE : uint32_t {
  Closed,
  Listen,
  SynSent,
  SynReceived,
  Established,
  FinWait1,
  FinWait2,
  Closing,
  TimeWait,
  CloseWait,
  LastAck,
};

struct EFI_TCP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "65530BC7-A359-410F-B010-5AADC7EC2B62"_guid;
  static constexpr EFI_GUID kServiceBindingGuid = "00720665-67EB-4A99-BAF7-D3C33A1C7CC9"_guid;
  using Self = EFI_TCP4_PROTOCOL;

  /// Every argument after `self` may be null.
  EFI_STATUS(*GetModeData)
  (Self* self, EFI_TCP4_CONNECTION_STATE* state, EFI_TCP4_CONFIG_DATA* config, void* ip4_mode,
   void* mnp_config, void* snp_mode);
  /// A null `config` resets the instance and aborts its tokens.
  EFI_STATUS (*Configure)(Self* self, const EFI_TCP4_CONFIG_DATA* config);
  EFI_STATUS(*Routes)
  (Self* self, bool remove, const EFI_IPv4_ADDRESS* subnet, const EFI_IPv4_ADDRESS* mask,
   const EFI_IPv4_ADDRESS* gateway);
  EFI_STATUS (*Connect)(Self* self, EFI_TCP4_CONNECTION_TOKEN* token);
  void* Accept;
  EFI_STATUS (*Transmit)(Self* self, EFI_TCP4_IO_TOKEN* token);
  EFI_STATUS (*Receive)(Self* self, EFI_TCP4_IO_TOKEN* token);
  EFI_STATUS (*Close)(Self* self, EFI_TCP4_CLOSE_TOKEN* token);
  EFI_STATUS (*Cancel)(Self* self, EFI_TCP4_COMPLETION_TOKEN* token);
  EFI_STATUS (*Poll)(Self* self);
};
