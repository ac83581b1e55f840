#include "update/net/ppp/lcp.h"

#include "uefi/byte_reader.h"
#include "uefi/status_code.h"
#include "update/net/time_seeded_id.h"

namespace net {
namespace {

enum LcpOption : uint8_t {
  kMru = 1,
  kAccm = 2,
  kAuthenticationProtocol = 3,
  kMagicNumber = 5,
  kProtocolFieldCompression = 7,
  kAddressFieldCompression = 8,
  kFcsAlternatives = 9,
};

}  // namespace

LCPService::LCPService(PppLink& link)
    : ControlProtocol(link, PppProtocol::Lcp), magic_number_(TimeSeededId()) {}

void LCPService::SendProtocolReject(PppProtocol protocol, uefi::ByteView packet) const {
  uefi::Bytes data;
  uefi::AppendBigEndian(data, static_cast<uint16_t>(protocol), 2);
  // A foreign protocol's packet need not have the usual header.
  const auto parsed = PppPacket::Parse(packet);
  uefi::Append(data, parsed ? parsed->Serialize() : uefi::ToBytes(packet));
  Reply(code::kProtocolReject, parsed.value_or(PppPacket{}), data);
}

uefi::Bytes LCPService::OwnOptions() const {
  uefi::Trace("LCP Send Config Req");
  uefi::Bytes options;
  if (mru_) AppendNumberOption(options, kMru, *mru_, 2);
  if (magic_number_ != 0) PppOption{kMagicNumber, uefi::BytesOf(TimeSeededId())}.AppendTo(options);
  return options;
}

ControlProtocol::Objections LCPService::CheckRequest(Options options) {
  uefi::Trace("LCP_Configure_Req_Check");
  Objections objections;
  authentication_.reset();
  for (const PppOption& option : options) {
    uefi::ByteReader value(option.value);
    switch (option.type) {
      case kAuthenticationProtocol:
        if (const PppProtocol asked{value.BigU16()};
            asked == PppProtocol::Chap || asked == PppProtocol::Pap) {
          uefi::Trace(asked == PppProtocol::Chap ? "PPP_CHAP_PROTOCOL" : "PPP_PAP_PROTOCOL");
          authentication_ = asked;
        } else {
          AppendNumberOption(objections.nak, option.type, static_cast<uint16_t>(PppProtocol::Pap),
                             2);
        }
        break;
      case kMagicNumber:
        if (value.BigU32() == magic_number_) {
          AppendNumberOption(objections.nak, option.type, TimeSeededId(), 4);
        }
        break;
      case kMru:
      case kAccm:
      case kProtocolFieldCompression:
      case kAddressFieldCompression:
      case kFcsAlternatives: break;
      default: option.AppendTo(objections.reject);
    }
  }
  return objections;
}

uefi::Bytes LCPService::CheckNak(Options options) {
  // A Nak of the magic number needs nothing: the next request has a new one anyway.
  for (const PppOption& option : options) {
    if (option.type != kMru) continue;
    const uint16_t proposed = uefi::ByteReader(option.value).BigU16();
    if (proposed > 0 && proposed <= kPppoeMru) {
      mru_ = proposed;
    } else {
      mru_.reset();
    }
  }
  return {};
}

bool LCPService::CheckReject(Options options) {
  for (const PppOption& option : options) {
    if (option.type == kMru) mru_.reset();
    if (option.type == kMagicNumber) magic_number_ = 0;
  }
  return true;
}

void LCPService::OnOtherCode(const PppPacket& packet) {
  switch (packet.code) {
    case code::kCodeReject: return GiveUp();
    case code::kEchoRequest:
      if (state() != PppState::Stopping) SendLcpEchoReply(packet);
      return;
    case code::kEchoReply:
      if (!IsOpened()) LCP_Send_Code_Reject(packet);
      return;
    case code::kDiscardRequest: return;
    default: return LCP_Send_Code_Reject(packet);
  }
}

void LCPService::SendLcpEchoReply(const PppPacket& request) const {
  uefi::Bytes data = uefi::ToBytes(request.data);
  if (!uefi::WriteAt(data, 0, magic_number_)) return;
  uefi::Trace("LCP Send Echo Reply");
  Reply(code::kEchoReply, request, data);
}

}  // namespace net
