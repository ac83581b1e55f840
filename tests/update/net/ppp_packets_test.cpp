#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "update/net/ppp/ipcp.h"
#include "update/net/ppp/lcp.h"

namespace net {
namespace {

using uefi::Bytes;

struct Sent {
  PppProtocol protocol;
  Bytes packet;
  bool operator==(const Sent&) const = default;
};

class PppPackets : public testing::Test {
 protected:
  std::vector<Sent> sent_;
  PppLink link_{[this](PppProtocol protocol, uefi::ByteView packet) {
    sent_.push_back({protocol, uefi::ToBytes(packet)});
  }};
  LCPService lcp_{link_};
  IPCPService ipcp_{link_};
};

const Bytes kOptions{1, 4, 0x05, 0xC8, 3, 4, 0xC0, 0x23};
const Bytes kObjection{13, 3, 6};
const PppPacket kRequest{code::kConfigureRequest, 0x42, kOptions};

struct Answer {
  const char* name;
  std::function<void(const ControlProtocol&)> send;
  Bytes packet;
};

TEST_F(PppPackets, AnswersCarryTheIdentifierOfWhatTheyAnswer) {
  const Bytes whole_request = kRequest.Serialize();
  Bytes code_reject{code::kCodeReject, 0x42, 0, 4 + 12};
  code_reject.insert(code_reject.end(), whole_request.begin(), whole_request.end());
  const Answer answers[] = {
      {"ack",
       [](const ControlProtocol& p) { p.SendConfigAck(kRequest); },
       {code::kConfigureAck, 0x42, 0, 12, 1, 4, 0x05, 0xC8, 3, 4, 0xC0, 0x23}},
      {"nak",
       [](const ControlProtocol& p) { p.SendConfigNak(kRequest, kObjection); },
       {code::kConfigureNak, 0x42, 0, 7, 13, 3, 6}},
      {"reject",
       [](const ControlProtocol& p) { p.SendConfigReject(kRequest, kObjection); },
       {code::kConfigureReject, 0x42, 0, 7, 13, 3, 6}},
      {"terminate ack",
       [](const ControlProtocol& p) {
         p.LCP_Send_Terminate_Ack({code::kTerminateRequest, 0x42, Bytes{9, 9}});
       },
       {code::kTerminateAck, 0x42, 0, 6, 9, 9}},
      {"code reject", [](const ControlProtocol& p) { p.LCP_Send_Code_Reject(kRequest); },
       code_reject},
  };
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.name);
    sent_.clear();
    answer.send(lcp_);
    answer.send(ipcp_);
    EXPECT_THAT(sent_, testing::ElementsAre(Sent{PppProtocol::Lcp, answer.packet},
                                            Sent{PppProtocol::Ipcp, answer.packet}));
  }
}

TEST_F(PppPackets, RequestsTakeANewIdentifierEach) {
  lcp_.SendLcpConfigRequest();
  lcp_.SendLcpTerminateRequest();
  ipcp_.SendLcpTerminateRequest();
  ASSERT_EQ(sent_.size(), 3u);

  const Bytes& config = sent_[0].packet;
  EXPECT_EQ(sent_[0].protocol, PppProtocol::Lcp);
  // The MRU of a PPPoE session, then a magic number.
  ASSERT_EQ(config.size(), 4u + 4 + 6);
  EXPECT_EQ(Bytes(config.begin(), config.begin() + 8),
            (Bytes{code::kConfigureRequest, 1, 0, 14, 1, 4, 0x05, 0xD4}));
  EXPECT_EQ(config[8], 5);
  EXPECT_EQ(config[9], 6);

  EXPECT_EQ(sent_[1], (Sent{PppProtocol::Lcp, {code::kTerminateRequest, 2, 0, 4}}));
  EXPECT_EQ(sent_[2], (Sent{PppProtocol::Ipcp, {code::kTerminateRequest, 3, 0, 4}}));
}

}  // namespace
}  // namespace net
