#include "update/net/ppp/authentication.h"

#include <md5.h>

#include "uefi/byte_reader.h"
#include "uefi/status_code.h"

namespace net {
namespace {

enum PapCode : uint8_t { kAuthenticateRequest = 1, kAuthenticateAck, kAuthenticateNak };
enum ChapCode : uint8_t { kChallenge = 1, kResponse, kSuccess, kFailure };

uefi::ByteView TextOf(const char (&field)[PppoeConfig::kMaxLength + 1]) {
  const char* end = std::find(std::begin(field), std::end(field) - 1, '\0');
  return uefi::ElementBytes(std::span(std::begin(field), end));
}

void AppendCounted(uefi::Bytes& data, uefi::ByteView value) {
  data.push_back(static_cast<uint8_t>(value.size()));
  uefi::Append(data, value);
}

std::array<uint8_t, MD5_DIGEST_LENGTH> Md5Digest(std::initializer_list<uefi::ByteView> parts) {
  MD5_CTX context;
  MD5Init(&context);
  for (uefi::ByteView part : parts) MD5Update(&context, part.data(), part.size());
  std::array<uint8_t, MD5_DIGEST_LENGTH> digest;
  MD5Final(digest.data(), &context);
  return digest;
}

}  // namespace

Authentication::~Authentication() { uefi::Wipe(uefi::MutableBytesOf(account_.Login_Password)); }

void Authentication::Reset() { Decide(Verdict::Pending); }

void Authentication::SendPapRequest() {
  uefi::Trace("PAP Send Authentication");
  uefi::Bytes data;
  AppendCounted(data, TextOf(account_.Login_Name));
  AppendCounted(data, TextOf(account_.Login_Password));
  link_.Send(PppProtocol::Pap, {kAuthenticateRequest, link_.NewIdentifier(), data});
  pap_timer_.OnSent();
}

void Authentication::PPP_PAP_Interpret(const PppPacket& packet) {
  uefi::Trace("PPP_PAP_Interpret");
  if (packet.code == kAuthenticateAck) Decide(Verdict::Accepted);
  if (packet.code == kAuthenticateNak) Decide(Verdict::Refused);
}

void Authentication::PPP_CHAP_Interpret(const PppPacket& packet) {
  uefi::Trace("PPP_CHAP_Interpret");
  if (packet.code == kChallenge) SendChapResponse(packet);
  if (packet.code == kSuccess) Decide(Verdict::Accepted);
  if (packet.code == kFailure) Decide(Verdict::Refused);
}

void Authentication::Tick() {
  const RequestTimer::Due due = pap_timer_.Tick();
  if (due == RequestTimer::Due::Resend) SendPapRequest();
  if (due == RequestTimer::Due::GiveUp) Decide(Verdict::Unanswered);
}

void Authentication::SendChapResponse(const PppPacket& challenge) const {
  uefi::ByteReader reader(challenge.data);
  const uefi::ByteView value = reader.Take(reader.U8());
  if (value.empty()) return;

  uefi::Bytes data;
  AppendCounted(data, Md5Digest({uefi::BytesOf(challenge.identifier),
                                 TextOf(account_.Login_Password), value}));
  uefi::Append(data, TextOf(account_.Login_Name));
  link_.Send(PppProtocol::Chap, {kResponse, challenge.identifier, data});
}

void Authentication::Decide(Verdict verdict) {
  if (verdict == Verdict::Accepted) uefi::Trace("Authentication Success");
  verdict_ = verdict;
  pap_timer_.OnAnswered();
}

}  // namespace net
