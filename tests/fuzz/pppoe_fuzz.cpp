// The input is a series of frames from a concentrator, each behind a kind and a size. The kinds
// spare the fuzzer from guessing the headers that lead into a session.

#include <cstdlib>

#include "sandbox/machine.h"
#include "uefi/byte_reader.h"
#include "update/net/pppoe/pppoe_client.h"

namespace {

using namespace net;

constexpr MacAddress kOwn{2, 0, 0, 0, 0, 1};
constexpr MacAddress kPeer{2, 0, 0, 0, 0, 2};
constexpr PppProtocol kProtocols[] = {PppProtocol::Lcp, PppProtocol::Pap, PppProtocol::Chap,
                                      PppProtocol::Ipcp};

// `kKinds` must stay last, since it is the divisor for the kind byte; reordering the others
// changes what saved inputs mean.
enum Kind : uint8_t { kRawFrame, kTick, kOffer, kConfirmation, kRawPayload, kPacket, kKinds };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sandbox::PowerOn();
  // The log of all inputs together would fill the memory.
  sandbox::ForgetReports();
  // What the client sent last. Offers and confirmations repeat it, so a tag that the client wants
  // returned comes back unchanged.
  uefi::Bytes last_payload;
  PppoeClient client(kOwn, {}, [&](uefi::Bytes bytes) {
    const auto frame = PppoeFrame::Parse(bytes);
    // Each frame that the client sends must parse, and its payload may exceed the MRU by the
    // protocol field only.
    if (!frame || frame->payload.size() > kPppoeMru + sizeof(PppProtocol)) std::abort();
    last_payload = uefi::ToBytes(frame->payload);
  });
  const auto deliver = [&](PppoeCode code, uefi::ByteView payload) {
    const EtherType type = code == PppoeCode::Session ? EtherType::Session : EtherType::Discovery;
    // An offer carries session 0, as no session exists yet; confirmations and session frames carry
    // 1.
    const uint16_t session = code != PppoeCode::Pado;
    client.Receive_PPPOE_Frame(PppoeFrame{kOwn, kPeer, type, code, session, payload}.Serialize());
  };

  client.Discover();
  uefi::ByteReader input({data, size});
  while (!input.AtEnd()) {
    // A kind byte of 8 gives 8 % 6 = 2, an offer; the size byte limits a record to 255 bytes.
    const uint8_t kind = input.U8() % kKinds;
    uefi::ByteReader bytes(input.Take(input.U8()));
    uefi::Bytes payload;
    if (kind == kRawFrame) client.Receive_PPPOE_Frame(bytes.Rest());
    if (kind == kTick) client.PppoeTimerTick();
    if (kind == kRawPayload) deliver(PppoeCode::Session, bytes.Rest());
    if (kind == kOffer || kind == kConfirmation) {
      payload = last_payload;
      AddPppoeTag(payload, PppoeTag::AcName, {});
      uefi::Append(payload, bytes.Rest());
      deliver(kind == kOffer ? PppoeCode::Pado : PppoeCode::Pads, payload);
    }
    if (kind == kPacket) {
      const PppProtocol protocol = kProtocols[bytes.U8() % std::size(kProtocols)];
      uefi::AppendBigEndian(payload, static_cast<uint16_t>(protocol), 2);
      // Braces evaluate from left to right, so the two single bytes are read before the rest; a
      // call's parentheses would leave that order open.
      uefi::Append(payload, PppPacket{bytes.U8(), bytes.U8(), bytes.Rest()}.Serialize());
      deliver(PppoeCode::Session, payload);
    }
    const bool in_session = client.state() == PppoeClient::State::Session;
    // Checked after each record, as any may open the session; PPP that has left Idle isn't started
    // again.
    if (in_session && client.ppp().phase() == PppControl::Phase::Idle) client.ppp().Start();
  }
  return 0;
}
