#pragma once

#include <functional>
#include <memory>

#include "uefi/event.h"
#include "uefi/protocol/managed_network.h"
#include "update/net/pppoe/pppoe_frame.h"
#include "update/net/service_child.h"

namespace net {

/// Sends whole Ethernet frames through a managed-network instance, and receives those of one type.
class FramePort {
 public:
  /// Runs at TPL_CALLBACK.
  using Receiver = std::function<void(uefi::ByteView frame)>;

  FramePort() = default;
  FramePort(const FramePort&) = delete;
  FramePort& operator=(const FramePort&) = delete;
  ~FramePort() { Close(); }

  EFI_STATUS Open(EFI_HANDLE card, EFI_HANDLE agent, EtherType type);
  void Close();

  const MacAddress& own_address() const { return own_address_; }
  const ServiceChild<EFI_MANAGED_NETWORK_PROTOCOL>& instance() const { return mnp_; }
  const EFI_SIMPLE_NETWORK_MODE& network_mode() const { return network_mode_; }
  const EFI_MANAGED_NETWORK_CONFIG_DATA& config() const { return config_; }
  /// The token of the receive that is posted.
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN* receive_token() {
    return received_ ? &receive_token_ : nullptr;
  }

  /// Hands every frame from now on to `receiver`.
  EFI_STATUS StartReceiving(Receiver receiver);
  /// Does not wait. A frame that cannot be sent is lost, as it might be on the wire. The caller
  /// runs at TPL_CALLBACK.
  void Send(uefi::Bytes frame);

 private:
  struct Transmission {
    uefi::Bytes frame;
    uefi::Event done;
    EFI_MANAGED_NETWORK_TRANSMIT_DATA data{};
    EFI_MANAGED_NETWORK_COMPLETION_TOKEN token{};
  };

  EFI_STATUS SetMnpEtherType(EtherType type);
  EFI_STATUS PostReceive();
  void PppoeFrameReceived();
  void PppoeTransmitDone(EFI_EVENT done);

  MacAddress own_address_{};
  uint16_t header_size_ = 0;
  EFI_SIMPLE_NETWORK_MODE network_mode_{};
  EFI_MANAGED_NETWORK_CONFIG_DATA config_{};
  Receiver receiver_;
  uefi::Event received_;
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN receive_token_{};
  std::vector<std::unique_ptr<Transmission>> transmissions_;
  ServiceChild<EFI_MANAGED_NETWORK_PROTOCOL> mnp_;
};

}  // namespace net
