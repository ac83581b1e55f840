#pragma once

#include <utility>

#include "uefi/handle.h"
#include "uefi/protocol/network.h"

namespace net {

/// Owns an instance of a network protocol on one card.
///
/// Destroying the instance aborts its tokens, so an owner declares it after its tokens and events.
template <typename Protocol>
class ServiceChild {
 public:
  ServiceChild() = default;
  ServiceChild(const ServiceChild&) = delete;
  ServiceChild& operator=(const ServiceChild&) = delete;
  ~ServiceChild() { Close(); }

  EFI_STATUS Open(EFI_HANDLE card, EFI_HANDLE agent) {
    Close();
    card_ = card;
    agent_ = agent;
    EFI_SERVICE_BINDING_PROTOCOL* binding = Binding();
    if (!binding) return EFI_UNSUPPORTED;
    RETURN_IF_ERROR(binding->CreateChild(binding, &child_));
    if (!child_) return EFI_LOAD_ERROR;
    void* opened = nullptr;
    RETURN_IF_ERROR(gBS->OpenProtocol(child_, &Protocol::kGuid, &opened, agent_, child_,
                                      EFI_OPEN_PROTOCOL_BY_DRIVER));
    protocol_ = static_cast<Protocol*>(opened);
    return protocol_ ? EFI_SUCCESS : EFI_LOAD_ERROR;
  }

  EFI_STATUS Close() {
    const EFI_HANDLE child = std::exchange(child_, nullptr);
    if (!child) return EFI_SUCCESS;
    if (std::exchange(protocol_, nullptr))
      gBS->CloseProtocol(child, &Protocol::kGuid, agent_, child);
    EFI_SERVICE_BINDING_PROTOCOL* binding = Binding();
    return binding ? binding->DestroyChild(binding, child) : EFI_UNSUPPORTED;
  }

  explicit operator bool() const { return protocol_ != nullptr; }
  Protocol* get() const { return protocol_; }
  Protocol* operator->() const { return protocol_; }
  EFI_HANDLE child() const { return child_; }

  EFI_SERVICE_BINDING_PROTOCOL* Binding() const {
    return uefi::ProtocolOn<EFI_SERVICE_BINDING_PROTOCOL>(card_, Protocol::kServiceBindingGuid);
  }

 private:
  EFI_HANDLE card_ = nullptr;
  EFI_HANDLE agent_ = nullptr;
  EFI_HANDLE child_ = nullptr;
  Protocol* protocol_ = nullptr;
};

}  // namespace net
