#pragma once

#include <cstddef>
#include <type_traits>

#include "uefi/protocol/ip4.h"
#include "uefi/protocol/simple_network.h"
#include "update/net/pppoe/frame_port.h"
#include "update/net/pppoe/pppoe_client.h"

namespace net {

class PppoeSession;
struct PPPOEService;

/// The two ends of a session.
struct PppoeAddress {
  MacAddress ServerAddress;  ///< Of the access concentrator.
  MacAddress ClientAddress;
  std::array<uint8_t, 2> SessionId;  ///< In network order, as the PADS carried it.
};
static_assert(sizeof(PppoeAddress) == 14);

/// How the service's discovery frames are received.
struct PppoeReceiveContext {
  /// Hands one whole Ethernet frame to the service.
  void (*FrameHandler)(PPPOEService* service, const uint8_t* frame, size_t size);
  PPPOEService* Service;
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN* Token;
};

/// One PPPoE connection on one card, as `PPPOEInit` hands it out. Other drivers may read it: its
/// fields follow the connection, and the session behind them does the work at TPL_CALLBACK.
struct PPPOEService {
  enum : uint16_t { kIdle, kPadiSent, kPadrSent, kSession, kTerminated };
  enum : uint16_t {
    kNoFailure,
    kDiscoveryFailed,
    kLcpFailed,
    kPapFailed,
    kChapFailed,
    kIpcpFailed
  };

  PPPOEService(EFI_HANDLE image, const PppoeConfig& config);
  PPPOEService(const PPPOEService&) = delete;
  PPPOEService& operator=(const PPPOEService&) = delete;
  ~PPPOEService();

  EFI_STATUS Init(EFI_HANDLE card);
  /// Obtains a session. EFI_UNSUPPORTED when no concentrator grants one.
  EFI_STATUS Discovery();
  /// Negotiates the addresses and publishes `TarnPppoeData`. A refused account gives
  /// EFI_INVALID_PARAMETER, a phase that stalls EFI_TIMEOUT, any other failure EFI_UNSUPPORTED.
  EFI_STATUS Session(EFI_IPv4_ADDRESS& local_address, EFI_IPv4_ADDRESS& dns_server);
  /// Ends the session and lets go of the card. Later calls do nothing.
  EFI_STATUS Stop();

  EFI_SERVICE_BINDING_PROTOCOL* MnpServiceBinding = nullptr;
  EFI_MANAGED_NETWORK_PROTOCOL* Mnp = nullptr;
  EFI_SERVICE_BINDING_PROTOCOL* Ip4ServiceBinding = nullptr;
  /// Opened and kept, and not otherwise used.
  EFI_IP4_PROTOCOL* Ip4 = nullptr;
  EFI_SIMPLE_NETWORK_MODE SnpMode{};
  EFI_HANDLE Ip4ChildHandle = nullptr;
  EFI_HANDLE MnpChildHandle = nullptr;
  EFI_HANDLE ImageHandle = nullptr;
  EFI_MANAGED_NETWORK_CONFIG_DATA MnpConfigData{};
  /// Null while no receive is posted.
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN* ReceiveToken = nullptr;
  PppoeReceiveContext* ReceiveContext = nullptr;
  EFI_EVENT TimerEvent = nullptr;
  uint16_t State = kIdle;
  uint16_t FailureCode = kNoFailure;
  uint32_t PPPOEHostUniq = 0;
  PppoeAddress Address{};
  /// The discovery frame that is being handled, or null.
  const uint8_t* DiscoveryFrame = nullptr;
  uint32_t SessionPacketCount = 0;
  PppControl* Ppp = nullptr;
  PppoeConfig Config;
  EFI_EVENT_NOTIFY TimerNotify = nullptr;

  /// Owns what the fields above describe.
  PppoeSession* session = nullptr;
};
static_assert(std::is_standard_layout_v<PPPOEService>);
static_assert(offsetof(PPPOEService, SnpMode) == 32);

}  // namespace net
