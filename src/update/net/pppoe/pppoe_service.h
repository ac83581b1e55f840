#pragma once

#include "uefi/protocol/ip4.h"
#include "update/net/pppoe/frame_port.h"
#include "update/net/pppoe/pppoe_client.h"

namespace net {

/// One PPPoE connection on one card: it gives a `PppoeClient` its frames and its timer, and waits
/// for it. The client runs at TPL_CALLBACK.
class PPPOEService {
 public:
  PPPOEService(EFI_HANDLE image, const PppoeConfig& account) : image_(image), account_(account) {}
  ~PPPOEService();

  EFI_STATUS Init(EFI_HANDLE card);

  /// Obtains a session. EFI_UNSUPPORTED when no concentrator grants one.
  EFI_STATUS Discovery();

  /// Negotiates the addresses and publishes `TarnPppoeData`. A refused account gives
  /// EFI_INVALID_PARAMETER, a phase that stalls EFI_TIMEOUT, any other failure EFI_UNSUPPORTED.
  EFI_STATUS Session(EFI_IPv4_ADDRESS& local_address, EFI_IPv4_ADDRESS& dns_server);

  /// Ends the session and lets go of the card. Later calls do nothing.
  EFI_STATUS Stop();

 private:
  EFI_STATUS PppoeEnvironmentInit(EFI_HANDLE card);
  EFI_STATUS StartTimer();
  void OnFrame(uefi::ByteView frame);
  EFI_STATUS WaitForPhase(PppControl::Phase phase);
  /// EFI_SUCCESS while nothing has failed.
  EFI_STATUS SessionFailure();
  EFI_STATUS Init_MnpConfig();
  void Unpublish();

  EFI_HANDLE image_;
  PppoeConfig account_;
  std::optional<PppoeClient> client_;
  // An instance receives one type of frame, and a session needs both: a PADT is a discovery frame.
  FramePort discovery_port_;
  FramePort session_port_;
  ServiceChild<EFI_IP4_PROTOCOL> ip4_;
  uefi::Event timer_;
  platform::TarnPppoeData* published_ = nullptr;
};

}  // namespace net
