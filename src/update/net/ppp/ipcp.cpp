#include "update/net/ppp/ipcp.h"

#include "uefi/byte_reader.h"
#include "update/net/ipv4.h"

namespace net {
namespace {

enum IpcpOption : uint8_t {
  NCP_IP_ADDRESS = 3,
  NCP_PRIMARY_DNS_ADDRESS = 129,
  NCP_SECONDARY_DNS_ADDRESS = 131,
};

std::optional<EFI_IPv4_ADDRESS> AddressIn(const PppOption& option) {
  if (option.value.size() != sizeof(EFI_IPv4_ADDRESS)) return std::nullopt;
  return uefi::ReadAt<EFI_IPv4_ADDRESS>(option.value);
}

}  // namespace

void IPCPService::NoteReceived(const PppPacket& packet) {
  received_identifier_ = packet.identifier;
  received_length_ = packet.data.size();
  check_status_ = EFI_SUCCESS;
}

uefi::Bytes IPCPService::OwnOptions() const {
  uefi::Trace("NCP_IP_Send_Config_Req");
  uefi::Bytes options;
  const auto add = [&](IpcpOption type, const Wish& wish) {
    if (wish.wanted) PppOption{type, wish.address.Addr}.AppendTo(options);
  };
  add(NCP_IP_ADDRESS, own_);
  add(NCP_PRIMARY_DNS_ADDRESS, primary_dns_);
  add(NCP_SECONDARY_DNS_ADDRESS, secondary_dns_);
  return options;
}

ControlProtocol::Objections IPCPService::CheckRequest(Options options) {
  uefi::Trace("NCP_Configure_Req_Check");
  Objections objections;
  for (const PppOption& option : options) {
    Wish* wish = WishOf(option.type);
    const auto address = AddressIn(option);
    if (address && option.type == NCP_IP_ADDRESS) {
      uefi::Trace("PPPoE NCP_IP_ADDRESS IP = %a", ToText(*address));
    } else if (wish && address && *address != kNoAddress) {
      uefi::Trace(option.type == NCP_PRIMARY_DNS_ADDRESS
                      ? "PPPoE NCP_PRIMARY_DNS_ADDRESS IP = %a"
                      : "PPPoE NCP_SECONDARY_DNS_ADDRESS IP = %a",
                  ToText(*address));
      wish->address = *address;
    } else {
      option.AppendTo(objections.reject);
    }
  }
  if (!objections.reject.empty()) check_status_ = EFI_UNSUPPORTED;
  return objections;
}

uefi::Bytes IPCPService::CheckNak(Options options) {
  uefi::Bytes unknown;
  for (const PppOption& option : options) {
    Wish* wish = WishOf(option.type);
    const auto address = AddressIn(option);
    if (wish && address) {
      wish->address = *address;
    } else {
      option.AppendTo(unknown);
    }
  }
  if (!unknown.empty()) check_status_ = EFI_UNSUPPORTED;
  return unknown;
}

bool IPCPService::CheckReject(Options options) {
  uefi::Trace("NCP_IP_Configure_Reject_Check");
  uefi::Trace("(LCP_PACKET *)PacketBuffer)->Identifier = %x", received_identifier_);
  uefi::Trace("LCPService->ReceiveIdentifier = %x", received_identifier_);
  // Offsets and lengths in bytes, as the packet has them.
  const size_t all_length = received_length_;
  uefi::Trace("[NCP_IP_Configure_Reject_Check] ALLTypeLength = %x", all_length);
  size_t index = 0;
  for (const PppOption& option : options) {
    if (Wish* wish = WishOf(option.type)) {
      const char* name = option.type == NCP_IP_ADDRESS            ? "NCP_IP_ADDRESS"
                         : option.type == NCP_PRIMARY_DNS_ADDRESS ? "NCP_PRIMARY_DNS_ADDRESS"
                                                                  : "NCP_SECONDARY_DNS_ADDRESS";
      uefi::Trace("[NCP_IP_Configure_Reject_Check] %a, Index = %x, ALLTypeLength = %x", name, index,
                  all_length);
      wish->wanted = false;
    }
    index += PppOption::kHeaderSize + option.value.size();
  }
  uefi::Trace("[NCP_IP_Configure_Reject_Check] Status = %x", own_.wanted ? 0 : 1);
  if (!own_.wanted) check_status_ = EFI_UNSUPPORTED;
  return own_.wanted;
}

void IPCPService::OnRejectWhileStopping(Options options) {
  // The peer is still negotiating although we have asked it to stop: that ends it.
  if (CheckReject(options)) Force(PppState::Stopped);
}

void IPCPService::OnOtherCode(const PppPacket& packet) {
  if (state() == PppState::Stopping && packet.code == code::kEchoReply) return;
  LCP_Send_Code_Reject(packet);
}

IPCPService::Wish* IPCPService::WishOf(uint8_t option_type) {
  switch (option_type) {
    case NCP_IP_ADDRESS: return &own_;
    case NCP_PRIMARY_DNS_ADDRESS: return &primary_dns_;
    case NCP_SECONDARY_DNS_ADDRESS: return &secondary_dns_;
    default: return nullptr;
  }
}

}  // namespace net
