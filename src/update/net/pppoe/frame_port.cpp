#include "update/net/pppoe/frame_port.h"

#include <algorithm>

#include "update/net/traced.h"

namespace net {

EFI_STATUS FramePort::Open(EFI_HANDLE card, EFI_HANDLE agent, EtherType type) {
  RETURN_IF_ERROR(Traced("Create Mnp Child Fail= %r", mnp_.Open(card, agent)));
  RETURN_IF_ERROR(Traced("Include Mnp Configuration Table Fail = %r", SetMnpEtherType(type)));
  RETURN_IF_ERROR(Traced("Get Underlayer Mode(SnpMode) Fail = %r",
                         mnp_->GetModeData(mnp_.get(), nullptr, &network_mode_)));
  std::copy_n(network_mode_.CurrentAddress.Addr, own_address_.size(), own_address_.begin());
  header_size_ = static_cast<uint16_t>(network_mode_.MediaHeaderSize);
  return EFI_SUCCESS;
}

void FramePort::Close() {
  if (mnp_) {
    // At this level the aborted token's notification waits, and closing the event drops it.
    const uefi::RaisedTpl no_notifications(TPL_CALLBACK);
    mnp_->Cancel(mnp_.get(), nullptr);
    received_.Close();
  }
  mnp_.Close();
  transmissions_.clear();
}

EFI_STATUS FramePort::StartReceiving(Receiver receiver) {
  if (!mnp_) return EFI_NOT_STARTED;
  if (received_) return Traced("EFI ALREADY STARTED", EFI_ALREADY_STARTED);
  auto event = uefi::Event::Create(
      EVT_NOTIFY_SIGNAL, TPL_CALLBACK,
      [](EFI_EVENT, void* self) { static_cast<FramePort*>(self)->PppoeFrameReceived(); }, this);
  if (!event) return event.status();
  received_ = *std::move(event);
  receiver_ = std::move(receiver);
  return PostReceive();
}

void FramePort::Send(uefi::Bytes frame) {
  auto done = uefi::Event::Create(
      EVT_NOTIFY_SIGNAL, TPL_CALLBACK,
      [](EFI_EVENT event, void* self) { static_cast<FramePort*>(self)->PppoeTransmitDone(event); },
      this);
  if (!done) return uefi::Trace("Create Event Fail");

  auto sending = std::make_unique<Transmission>(Transmission{std::move(frame), *std::move(done)});
  const auto size = static_cast<uint32_t>(sending->frame.size());
  sending->data.HeaderLength = header_size_;
  sending->data.DataLength = size - header_size_;
  sending->data.FragmentCount = 1;
  sending->data.FragmentTable[0] = {size, sending->frame.data()};
  sending->token = {sending->done.get(), EFI_NOT_READY, {.TxData = &sending->data}};
  if (EFI_ERROR(Traced("Mnp Transmit Fail", mnp_->Transmit(mnp_.get(), &sending->token)))) return;
  transmissions_.push_back(std::move(sending));
}

EFI_STATUS FramePort::SetMnpEtherType(EtherType type) {
  config_ = {
      .ProtocolTypeFilter = static_cast<uint16_t>(type),
      .EnableUnicastReceive = true,
      .EnableBroadcastReceive = true,
      .FlushQueuesOnReset = true,
  };
  return mnp_->Configure(mnp_.get(), &config_);
}

EFI_STATUS FramePort::PostReceive() {
  receive_token_ = {received_.get(), EFI_NOT_READY, {}};
  return mnp_->Receive(mnp_.get(), &receive_token_);
}

void FramePort::PppoeFrameReceived() {
  const EFI_MANAGED_NETWORK_RECEIVE_DATA* data = receive_token_.Packet.RxData;
  if (EFI_ERROR(receive_token_.Status) || !data) {
    return uefi::Trace("Mnp error, Status=%r.", receive_token_.Status);
  }
  uefi::Bytes frame;
  uefi::Append(frame, {static_cast<const uint8_t*>(data->MediaHeader), data->HeaderLength});
  uefi::Append(frame, {static_cast<const uint8_t*>(data->PacketData), data->DataLength});
  gBS->SignalEvent(data->RecycleEvent);
  receiver_(frame);
  PostReceive();
}

void FramePort::PppoeTransmitDone(EFI_EVENT done) {
  std::erase_if(transmissions_, [&](const auto& sent) { return sent->done.get() == done; });
}

}  // namespace net
