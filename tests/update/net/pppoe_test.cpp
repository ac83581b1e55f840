#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sandbox/machine.h"
#include "sandbox/network_card.h"
#include "sandbox/run.h"
#include "uefi/byte_reader.h"
#include "uefi/format.h"
#include "uefi/text.h"
#include "update/net/interfaces.h"
#include "update/net/pppoe/pppoe_service.h"

namespace net {
namespace {

using enum PppProtocol;
using testing::ElementsAre;
using testing::IsEmpty;
using uefi::Bytes;

constexpr MacAddress kConcentrator{2, 0, 0, 0, 0, 0xAC};
constexpr MacAddress kStranger{2, 0, 0, 0, 0, 0x66};
constexpr uint16_t kSessionId = 0x1234;
const Bytes kAskPap{3, 4, 0xC0, 0x23};
const Bytes kAskChap{3, 5, 0xC2, 0x23, 5};
const Bytes kPeerAddress{3, 6, 10, 0, 0, 1};
const std::string kPassword(40, 'w');

/// The test plays the concentrator, frame by frame.
class Pppoe : public testing::Test {
 protected:
  Pppoe() {
    card.on_frame = [this](uefi::ByteView frame) { sent.push_back(uefi::ToBytes(frame)); };
    PppoeConfig account;
    uefi::CopyText(account.Login_Name, "me");
    uefi::CopyText(account.Login_Password, kPassword);
    service.emplace(card.handle(), account);
    EXPECT_EQ(service->Init(card.handle()), EFI_SUCCESS);
    sandbox::Start([this] {
      status = service->Discovery();
      if (!EFI_ERROR(status)) status = service->Session(local, dns);
    });
  }

  ~Pppoe() override {
    EXPECT_TRUE(sandbox::RunToEnd(uefi::Seconds(100)));
    service.reset();
    EXPECT_EQ(card.instances(), 0u);
  }

  EFI_STATUS Outcome() { return sandbox::RunToEnd(uefi::Seconds(31)) ? status : EFI_NOT_READY; }

  void Deliver(PppoeCode code, const Bytes& payload, MacAddress from = kConcentrator,
               uint16_t session = kSessionId) {
    const EtherType type = code == PppoeCode::Session ? EtherType::Session : EtherType::Discovery;
    card.Deliver(PppoeFrame{card.address, from, type, code, session, payload}.Serialize());
    sandbox::RunFor(uefi::Milliseconds(20));
  }

  /// Tags that answer the last discovery frame.
  Bytes Echo() const {
    Bytes tags = uefi::ToBytes(PppoeFrame::Parse(sent.back())->payload);
    AddPppoeTag(tags, PppoeTag::AcName, Bytes{'a', 'c'});
    return tags;
  }
  void Offer() { Deliver(PppoeCode::Pado, Echo(), kConcentrator, 0); }

  void Say(PppProtocol protocol, uint8_t code, uint8_t identifier, const Bytes& data = {}) {
    Bytes payload;
    uefi::AppendBigEndian(payload, static_cast<uint16_t>(protocol), 2);
    uefi::Append(payload, PppPacket{code, identifier, data}.Serialize());
    Deliver(PppoeCode::Session, payload);
  }

  /// The packets of that kind that the client has sent.
  std::vector<PppPacket> Sent(PppProtocol protocol, uint8_t code) const {
    std::vector<PppPacket> packets;
    for (const Bytes& bytes : sent) {
      const PppoeFrame frame = *PppoeFrame::Parse(bytes);
      uefi::ByteReader payload(frame.payload);
      if (frame.code != PppoeCode::Session || PppProtocol{payload.BigU16()} != protocol) continue;
      if (payload.Rest()[0] == code) packets.push_back(*PppPacket::Parse(payload.Rest()));
    }
    return packets;
  }
  Bytes LastData(PppProtocol protocol, uint8_t code) const {
    const auto packets = Sent(protocol, code);
    return packets.empty() ? Bytes{} : uefi::ToBytes(packets.back().data);
  }
  size_t Count(PppoeCode code) const {
    return std::ranges::count(sent, code,
                              [](const Bytes& b) { return PppoeFrame::Parse(b)->code; });
  }

  /// Answers the client's last request.
  void Answer(PppProtocol protocol, uint8_t code, const Bytes& data = {}) {
    const auto requests = Sent(protocol, 1);
    ASSERT_FALSE(requests.empty());
    Say(protocol, code, requests.back().identifier, data);
  }

  void GrantSession() {
    Offer();
    Deliver(PppoeCode::Pads, Echo());
  }
  void OpenLink(const Bytes& options) {
    GrantSession();
    Say(Lcp, code::kConfigureRequest, 1, options);
    Answer(Lcp, code::kConfigureAck);
  }
  void BeginIpcp() {
    OpenLink(kAskPap);
    Answer(Pap, 2);
    Say(Ipcp, code::kConfigureRequest, 1, kPeerAddress);
  }

  sandbox::NetworkCard& card = sandbox::NetworkCard::Add();
  std::vector<Bytes> sent;
  std::optional<PPPOEService> service;
  EFI_STATUS status = EFI_NOT_READY;
  EFI_IPv4_ADDRESS local{};
  EFI_IPv4_ADDRESS dns{};
};

TEST_F(Pppoe, APapSessionIsPublishedUntilItIsStopped) {
  BeginIpcp();
  EXPECT_EQ(LastData(Pap, 1).size(), 2 + 2 + kPassword.size());
  const uint8_t first_request = Sent(Ipcp, 1).back().identifier;
  Answer(Ipcp, code::kConfigureReject, {131, 6, 0, 0, 0, 0});
  Answer(Ipcp, code::kConfigureNak, {3, 6, 10, 1, 2, 3, 129, 6, 10, 0, 0, 53});
  EXPECT_THAT(LastData(Ipcp, 1), ElementsAre(3, 6, 10, 1, 2, 3, 129, 6, 10, 0, 0, 53));

  // Repeated frames change nothing.
  Say(Ipcp, code::kConfigureReject, first_request, {129, 6, 0, 0, 0, 0});
  Answer(Pap, 2);
  EXPECT_EQ(Sent(Ipcp, 1).size(), 3u);

  Answer(Ipcp, code::kConfigureAck);
  ASSERT_EQ(Outcome(), EFI_SUCCESS);
  EXPECT_THAT(local.Addr, ElementsAre(10, 1, 2, 3));
  EXPECT_THAT(dns.Addr, ElementsAre(10, 0, 0, 53));
  const auto& record = *uefi::Locate<platform::TarnPppoeData>();
  EXPECT_THAT(uefi::ToBytes(uefi::BytesOf(record)),
              ElementsAre(1, 0x52, 0x54, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0xAC, 0, 0x64, 0x88, 0x11, 0,
                          0x12, 0x34, 0x21, 0));
  service->Stop();
  service->Stop();
  EXPECT_EQ(record.valid, 0);
  EXPECT_EQ(Count(PppoeCode::Padt), 1u);
  EXPECT_THAT(sandbox::Traces(), testing::Contains("PPPOE Stop"));

  const std::vector<std::string>& traces = sandbox::Traces();
  for (const char* expected :
       {"PAP Send Authentication", "Authentication Success", "PPP NCP IP Interpret",
        "NCP_IP_Req_Sent_State", "NCP_IP_Ack_Sent_State", "IPCP Current State = OPENED",
        "[NCP_IP_Configure_Reject_Check] NCP_SECONDARY_DNS_ADDRESS, Index = 0, ALLTypeLength = 6",
        "[NCP_IP_Configure_Reject_Check] Status = 0",
        "[NCP_IP_Configure_Reject_Check] ALLTypeLength = 6", "NCP_IP_Ack_Sent_State before switch",
        "PPP_LCP_Configure_Request before NCP_IP_Configure_Reject_Check",
        "NCP_IP_Configure_Reject_Check Status = 0",
        "PPP_LCP_Configure_Request before NCP_Configure_Nak_Check",
        "NCP_Configure_Nak_Check Status = 0"}) {
    EXPECT_THAT(traces, testing::Contains(expected));
  }
  for (const char* identifier :
       {"(LCP_PACKET *)PacketBuffer)->Identifier = %x", "LCPService->ReceiveIdentifier = %x"}) {
    EXPECT_THAT(traces, testing::Contains(uefi::Format(identifier, first_request)));
  }
  for (const std::string& trace : traces) {
    EXPECT_EQ(trace.find("wwww"), trace.npos) << trace;
    EXPECT_EQ(trace.find("77 77"), trace.npos) << trace;
  }
}

TEST_F(Pppoe, TheServiceRecordFollowsTheConnection) {
  const PPPOEService& record = *service;
  const PppoeConfig& config = record.Config;
  EXPECT_EQ(
      std::string(reinterpret_cast<const char*>(config.ServiceName), config.ServiceNameLength),
      "BIOS");
  EXPECT_EQ(std::tuple(config.LcpRequestLength, config.Mru, config.AccmWanted, config.MruWanted),
            std::tuple(14, 1492, 0, 1));
  EXPECT_EQ(std::tuple(config.NameLength, config.PasswordLength), std::tuple(2, 40));
  EXPECT_EQ(record.State, PPPOEService::kPadiSent);
  for (const char* expected :
       {"PPPOE Environment Init", "Create Mnp Child Handle", "Include Mnp Configuration Table",
        "Init PPPOE Address", "End init environment", "Init Event Start", "PPPOE Pre Receive"}) {
    EXPECT_THAT(sandbox::Traces(), testing::Contains(expected));
  }
  EXPECT_NE(record.Mnp, nullptr);
  EXPECT_NE(record.Ip4, nullptr);
  EXPECT_NE(record.TimerEvent, nullptr);
  EXPECT_TRUE(
      std::equal(card.address.begin(), card.address.end(), record.SnpMode.CurrentAddress.Addr));
  EXPECT_EQ(record.MnpConfigData.ProtocolTypeFilter, 0x8863);
  ASSERT_NE(record.ReceiveContext, nullptr);
  EXPECT_EQ(record.ReceiveContext->Service, &record);
  EXPECT_EQ(record.ReceiveContext->Token, record.ReceiveToken);
  sandbox::RunFor(uefi::Milliseconds(1100));
  EXPECT_EQ(config.ResendCount, 2u);

  GrantSession();
  EXPECT_EQ(record.State, PPPOEService::kSession);
  EXPECT_EQ(record.PPPOEHostUniq, 4u);
  EXPECT_EQ(config.ResendCount, 0u);
  EXPECT_THAT(record.Address.ServerAddress, testing::ElementsAreArray(kConcentrator));
  EXPECT_THAT(record.Address.ClientAddress, testing::ElementsAreArray(card.address));
  EXPECT_THAT(record.Address.SessionId, ElementsAre(0x12, 0x34));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(config.ACName), config.ACNameLength), "ac");
  EXPECT_EQ(config.CurrentProtocol, 0xC021);
  Say(Lcp, code::kConfigureRequest, 1, kAskPap);
  Answer(Lcp, code::kConfigureAck);
  EXPECT_EQ(record.SessionPacketCount, 2u);
  EXPECT_THAT(sandbox::Traces(), testing::Contains("Receive Session Phase"));
  EXPECT_EQ(config.CurrentProtocol, 0xC023);
  Answer(Pap, 3);
  EXPECT_EQ(record.FailureCode, PPPOEService::kPapFailed);
}

TEST_F(Pppoe, AnEndedSessionAndAFailedDiscoveryAreInTheRecord) {
  GrantSession();
  Deliver(PppoeCode::Padt, {});
  EXPECT_EQ(service->State, PPPOEService::kTerminated);
  EXPECT_EQ(service->FailureCode, PPPOEService::kDiscoveryFailed);
}

TEST_F(Pppoe, ChapAnswersTheChallengeAndSurvivesABurstOfFrames) {
  OpenLink(kAskChap);
  Say(Chap, 1, 7, {200, 1, 2});
  EXPECT_THAT(Sent(Chap, 2), IsEmpty()) << "the value runs beyond the packet";
  Say(Chap, 1, 7, {3, 'a', 'b', 'c', 'n'});
  EXPECT_THAT(LastData(Chap, 2),
              ElementsAre(16, 0x4F, 0x2B, 0x33, 0xEA, 0xA4, 0x50, 0xB0, 0x74, 0x1F, 0x41, 0x93,
                          0x6B, 0x5D, 0x8F, 0x46, 0x6B, 'm', 'e'));

  for (const Bytes& payload : {Bytes{0xC2, 0x23, 3, 7, 0, 4}, Bytes{0x80, 0x21, 1, 1, 0, 4}}) {
    card.Deliver(PppoeFrame{card.address, kConcentrator, EtherType::Session, PppoeCode::Session,
                            kSessionId, payload}
                     .Serialize());
  }
  Answer(Ipcp, code::kConfigureAck);
  EXPECT_EQ(Outcome(), EFI_SUCCESS);
}

TEST_F(Pppoe, RefusedOffersDoNotProlongTheDiscovery) {
  for (int i = 0; i < 200 && sandbox::IsRunning(); ++i) {
    const Bytes nameless = uefi::ToBytes(PppoeFrame::Parse(sent.back())->payload);
    Deliver(PppoeCode::Pado, nameless, kConcentrator, 0);
  }
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  EXPECT_EQ(Count(PppoeCode::Padi), 6u);
  EXPECT_EQ(service->State, PPPOEService::kIdle);
  EXPECT_EQ(service->FailureCode, PPPOEService::kDiscoveryFailed);
  EXPECT_EQ(service->Config.ACName, nullptr);

  sandbox::RunFor(uefi::Milliseconds(600));
  service->Stop();
  const std::vector<std::string>& traces = sandbox::Traces();
  for (const char* expected :
       {"~~PPPOE Frame Received~~", "PPPOE Input Frame", "Receive Discovery Session",
        "PPPOE Debug Message:Timing State PADI", "PPPOE Debug Message:sending PADI",
        "PPPOE Debug Message:PADI retries exceeded", "PPPOEState set to IDLE",
        "PPPOE Debug Message:strange state 0", "PPPOE Current State is IDLE"}) {
    EXPECT_THAT(traces, testing::Contains(expected));
  }
}

TEST_F(Pppoe, OnlyTheChosenConcentratorGrantsAndEndsASession) {
  Offer();
  Deliver(PppoeCode::Pads, Echo(), kStranger);
  EXPECT_EQ(Count(PppoeCode::Session), 0u);
  Deliver(PppoeCode::Pads, Echo());
  Deliver(PppoeCode::Padt, {}, kStranger);
  Deliver(PppoeCode::Padt, {}, kConcentrator, kSessionId + 1);
  Deliver(PppoeCode::Session, {0xC0, 0x21, 1, 1, 0, 4}, kStranger);
  EXPECT_THAT(Sent(Lcp, code::kConfigureAck), IsEmpty());
  EXPECT_TRUE(sandbox::IsRunning());
  Deliver(PppoeCode::Padt, {});
  EXPECT_EQ(status, EFI_UNSUPPORTED);
}

TEST_F(Pppoe, MalformedFramesAreDropped) {
  Bytes overlong_tag = Echo();
  overlong_tag.insert(overlong_tag.end(), {1, 4, 0, 200, 1});
  Deliver(PppoeCode::Pado, overlong_tag, kConcentrator, 0);
  const Bytes tags = Echo();
  Bytes cut =
      PppoeFrame{card.address, kConcentrator, EtherType::Discovery, PppoeCode::Pado, 0, tags}
          .Serialize();
  cut.pop_back();
  card.Deliver(cut);
  Bytes wrong_type = cut;
  wrong_type[14] = 0x12;
  card.Deliver(wrong_type);
  Bytes short_host_uniq;
  AddPppoeTag(short_host_uniq, PppoeTag::ServiceName, Bytes{'B', 'I', 'O', 'S'});
  AddPppoeTag(short_host_uniq, PppoeTag::HostUniq, Bytes{1, 0});
  AddPppoeTag(short_host_uniq, PppoeTag::AcName, Bytes{'a', 'c'});
  Deliver(PppoeCode::Pado, short_host_uniq, kConcentrator, 0);
  EXPECT_EQ(Count(PppoeCode::Padr), 0u);
  const std::vector<std::string> expected_traces = {"Wrong Type: 0x12",
                                                    "Host-Uniq tag has wrong length: 2",
                                                    uefi::Format("Wrong Length: %d", tags.size())};
  for (const std::string& expected : expected_traces) {
    EXPECT_THAT(sandbox::Traces(), testing::Contains(expected));
  }

  GrantSession();
  EXPECT_THAT(sandbox::Traces(), testing::Contains("ServiceName = BIOS"));
  const size_t before = sent.size();
  Deliver(PppoeCode::Session, {0xC0});
  Deliver(PppoeCode::Session, {0xC0, 0x21, 1, 1, 0xFF, 0xFF, 1});
  Deliver(PppoeCode::Session, {0xC0, 0x21, 9, 1, 0, 2});
  Say(Lcp, code::kConfigureRequest, 1, {99, 0});
  Say(Lcp, code::kConfigureRequest, 1, {99, 9, 1});
  Say(Lcp, code::kEchoRequest, 1, {1});
  EXPECT_EQ(sent.size(), before);
}

TEST_F(Pppoe, LcpObjectsToWhatItDoesNotKnow) {
  OpenLink({3, 4, 0xC2, 0x27});
  EXPECT_EQ(LastData(Lcp, code::kConfigureNak), kAskPap);
  Say(Lcp, code::kConfigureRequest, 2, {1, 4, 5, 200, 17, 3, 9});
  EXPECT_THAT(LastData(Lcp, code::kConfigureReject), ElementsAre(17, 3, 9));
  Say(PppProtocol{0x0057}, 1, 9, {8});
  EXPECT_THAT(LastData(Lcp, code::kProtocolReject), ElementsAre(0, 0x57, 1, 9, 0, 5, 8));
  Say(Lcp, code::kEchoRequest, 3, {0, 0, 0, 0, 42});
  const Bytes echo = LastData(Lcp, code::kEchoReply);
  EXPECT_THAT(echo, ElementsAre(testing::_, testing::_, testing::_, testing::Ne(0), 42));
}

TEST_F(Pppoe, EachLostRequestIsSentAgain) {
  GrantSession();
  Say(Lcp, code::kConfigureRequest, 1, kAskPap);
  for (PppProtocol protocol : {Lcp, Pap, Ipcp}) {
    if (protocol == Ipcp) Say(Ipcp, code::kConfigureRequest, 1, kPeerAddress);
    sandbox::RunFor(uefi::Milliseconds(6200));
    EXPECT_EQ(Sent(protocol, 1).size(), 3u);
    Answer(protocol, 2);
  }
  EXPECT_EQ(Outcome(), EFI_SUCCESS);
}

TEST_F(Pppoe, ASilentPeerGetsTenRequests) {
  GrantSession();
  EXPECT_EQ(Outcome(), EFI_UNSUPPORTED);
  EXPECT_EQ(Sent(Lcp, 1).size(), 10u);
}

TEST_F(Pppoe, AChallengeThatNeverComesTimesOut) {
  OpenLink(kAskChap);
  EXPECT_EQ(Outcome(), EFI_TIMEOUT);
}

TEST_F(Pppoe, ARefusedPasswordEndsTheSession) {
  OpenLink(kAskPap);
  Answer(Pap, 3);
  EXPECT_EQ(status, EFI_INVALID_PARAMETER);
}

TEST_F(Pppoe, ARejectedAddressOptionEndsTheSessionAndTheLink) {
  BeginIpcp();
  Answer(Ipcp, code::kConfigureReject, {3, 6, 0, 0, 0, 0});
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  EXPECT_EQ(service->FailureCode, PPPOEService::kIpcpFailed);
  Say(Lcp, code::kEchoRequest, 9, {0, 0, 0, 0});
  EXPECT_THAT(Sent(Lcp, code::kEchoReply), IsEmpty());
  EXPECT_THAT(sandbox::Traces(), testing::Contains("[NCP_IP_Configure_Reject_Check] Status = 1"));
  EXPECT_THAT(sandbox::Traces(),
              testing::Contains("NCP_IP_Configure_Reject_Check Status = 8000000000000003"));
}

TEST_F(Pppoe, ARejectWhileStoppingStopsIpcpAndTheLink) {
  BeginIpcp();
  Answer(Ipcp, code::kConfigureAck);
  ASSERT_EQ(Outcome(), EFI_SUCCESS);
  Say(Ipcp, code::kTerminateRequest, 9);
  ASSERT_EQ(service->Ppp->failure(), PppFailure::None) << "stopping, not stopped";
  Say(Ipcp, code::kConfigureReject, 10, {131, 6, 0, 0, 0, 0});
  EXPECT_EQ(service->Ppp->failure(), PppFailure::Ipcp);
  Say(Lcp, code::kEchoRequest, 11, {0, 0, 0, 0});
  EXPECT_THAT(Sent(Lcp, code::kEchoReply), IsEmpty());
}

TEST(PppoeInterface, PppoeInitFillsInTheCallersConfiguration) {
  sandbox::NetworkCard& card = sandbox::NetworkCard::Add();
  const Interfaces stack = InstallNetworkProtocols(card.handle());
  PppoeConfig config;
  uefi::CopyText(config.Login_Name, "someone");
  PPPOEService* service = nullptr;
  ASSERT_EQ(stack.pppoe->PPPOEInit(stack.pppoe, card.handle(), &service, &config), EFI_SUCCESS);
  EXPECT_EQ(
      std::string(reinterpret_cast<const char*>(config.ServiceName), config.ServiceNameLength),
      "BIOS");
  EXPECT_EQ(
      std::tuple(config.LcpRequestLength, config.Mru, config.NameLength, config.PasswordLength),
      std::tuple(14, 1492, 7, 0));
  EXPECT_EQ(service->ImageHandle, card.handle());
  EXPECT_EQ(stack.pppoe->PPPOE_Stop(stack.pppoe, service), EFI_SUCCESS);
  delete service;
  EXPECT_EQ(card.instances(), 0u);
}

}  // namespace
}  // namespace net
