#include "update/internet/connection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/build_settings.h"
#include "sandbox/clock.h"
#include "sandbox/drive.h"
#include "sandbox/machine.h"
#include "tests/support/update_server.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace update {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Response = sandbox::NetworkCard::Response;

class ServerConnection : public testing::Test {
 protected:
  ~ServerConnection() override { EXPECT_EQ(server.card.instances(), 0u); }

  uefi::Result<std::unique_ptr<Connection>> Connect(const ConnectionSettings& settings = {}) {
    return Connection::ConnectNetwork(server.card.handle(), settings);
  }

  test::UpdateServer server;
};

TEST_F(ServerConnection, TheImageIsCopiedToTheRootOfEveryStickAndNowhereElse) {
  auto& first = sandbox::Drive::AddUsbStick(0);
  auto& second = sandbox::Drive::AddUsbStick(1);
  auto& disk = sandbox::Drive::AddDisk();
  uefi::Bytes image(20'000);
  for (uint8_t& byte : image) byte = std::rand();
  first.Put(u"\\BOOTX64.EFI", uefi::Bytes(30'000));
  second.MakeFolder(u"\\EFI\\BOOT");
  server.Offer(1805, test::Zip("\\EFI\\BOOT\\BOOTX64.EFI", image));

  const auto connection = *Connect();
  EXPECT_EQ(uefi::ToBytes(*connection->Download(**connection->FindNewerVersion())), image);
  for (const sandbox::Drive* stick : {&first, &second}) {
    EXPECT_EQ(stick->Files().size(), 1u);
    EXPECT_EQ(stick->Get(u"\\BOOTX64.EFI"), image);
  }
  EXPECT_THAT(disk.Files(), IsEmpty());
  const std::vector<std::string>& traces = sandbox::Traces();
  EXPECT_THAT(traces, testing::Contains("Open Protocol"));
  EXPECT_THAT(traces, testing::Contains(uefi::Format(
                          "DeviceHandle=%x", reinterpret_cast<uintptr_t>(server.card.handle()))));
  EXPECT_THAT(traces, testing::Contains(testing::StartsWith("*Rom = ")));
  EXPECT_THAT(traces, testing::Contains("*RomSize = 20000"));
}

TEST_F(ServerConnection, OtherDriversCanFetchAnArchiveAndDisconnect) {
  auto& stick = sandbox::Drive::AddUsbStick(0);
  const uefi::Bytes archive = test::Zip("A.CAP", uefi::Bytes(100, 1));
  server.Offer(1805, archive);
  const auto connection = *Connect();
  const net::IndexFileEntry file = **connection->FindNewerVersion();
  std::string path = uefi::Narrow(file.ROMPath + u"/" + file.Name);
  std::ranges::replace(path, '\\', '/');

  auto* download = uefi::Locate<net::DownloadInterface>();
  EXPECT_EQ(download->Download_File(download, "host", path.c_str(), /*unzip=*/false,
                                    /*copy_to_usb=*/true, nullptr, nullptr),
            EFI_SUCCESS);
  EXPECT_EQ(stick.Get(u"\\Download.zip"), archive);

  auto* http = uefi::Locate<net::HttpInterface>();
  EXPECT_EQ(http->HttpDisconnect(http, http->Context), EFI_SUCCESS);
  EXPECT_EQ(server.card.instances(), 0u);
  EXPECT_FALSE(connection->FindNewerVersion());

  // The lease's one route leads through its router.
  const std::vector<std::string>& traces = sandbox::Traces();
  const std::vector<std::string> expected_traces = {
      "HTTP Route",
      "RouteTableSize=1",
      "SubnetAddress[0]=0",
      "SubnetMask[0]=0",
      uefi::Format("GatewayAddress[0]=%x",
                   uefi::LoadLittleEndian(uefi::BytesOf(server.card.lease->router))),
      "Debug: Close TCP4 Protocol",
      "Debug: Destroy child",
      "Debug: Destroy child success"};
  for (const std::string& expected : expected_traces) {
    EXPECT_THAT(traces, testing::Contains(expected));
  }
}

TEST_F(ServerConnection, ARequestThatCannotBeSentIsToldApartForTheIndexAndTheDownload) {
  server.Offer(1805, test::Zip("A.CAP", uefi::Bytes(100, 1)));
  const auto connection = *Connect();
  ASSERT_TRUE(connection->FindNewerVersion());
  EXPECT_THAT(sandbox::Traces(), testing::Contains(testing::StartsWith("GET_Idx Status = ")));

  // A host name too long for the request's buffer.
  const std::string host(1100, 'h');
  auto* download = uefi::Locate<net::DownloadInterface>();
  EXPECT_EQ(
      download->Download_File(download, host.c_str(), "/A.zip", false, false, nullptr, nullptr),
      net::kHttpFailure);
  EXPECT_THAT(sandbox::Traces(), testing::Contains("HTTP_GET File cmd Fail"));
  EXPECT_THAT(sandbox::Traces(), testing::Not(testing::Contains("HTTP_GET cmd fail")));
}

TEST_F(ServerConnection, AServerThatClosesAfterEachAnswerIsConnectedToAgain) {
  server.Offer(1805, test::Zip("A.CAP", uefi::Bytes(5000, 3)));
  const auto serve = server.card.on_request;
  server.card.on_request = [&](const std::string& request) {
    Response response = serve(request);
    response.then_close = true;
    return response;
  };
  const auto connection = *Connect();
  const auto newer = connection->FindNewerVersion();
  ASSERT_TRUE(newer && *newer);
  EXPECT_EQ(uefi::ToBytes(*connection->Download(**newer)), uefi::Bytes(5000, 3));
  EXPECT_EQ(server.requests.size(), 2u);
}

TEST_F(ServerConnection, OtherDriversReadTheIndexAndTheDownloadInTheContext) {
  server.Offer(1805, test::Zip("NEW.CAP", uefi::Bytes(300, 7)));
  const auto connection = *Connect();
  const net::IndexFileEntry file = **connection->FindNewerVersion();

  const auto* http = uefi::Locate<net::HttpInterface>();
  const net::HttpContext& context = *http->Context;
  EXPECT_EQ(context.ImageHandle, http->ImageHandle);
  EXPECT_EQ(context.Handle, http->Handle);
  EXPECT_NE(context.Routes, nullptr);
  ASSERT_NE(context.Tcp4ConfigData, nullptr);
  EXPECT_EQ(context.Tcp4ConfigData->AccessPoint.RemotePort, 80);
  ASSERT_EQ(context.IndexEntryCount, 1);
  const net::IndexEntry& entry = context.IdexDataptr[0];
  EXPECT_EQ(entry.Version, 1805u);
  EXPECT_EQ(std::u16string(entry.Name), u"BIOS-1805.zip");
  EXPECT_EQ(std::u16string(entry.ROMPath), u"\\pub");
  EXPECT_EQ(std::tuple(entry.Day, entry.Month, entry.Year), std::tuple(5, 11, 19));

  ASSERT_TRUE(connection->Download(file));
  EXPECT_EQ(std::u16string(context.outFileName), u"NEW.CAP");
  ASSERT_EQ(context.RomSize, 300u);
  const auto* image = static_cast<const uint8_t*>(context.Image);
  EXPECT_EQ(uefi::Bytes(image, image + context.RomSize), uefi::Bytes(300, 7));
  EXPECT_NE(context.DownloadedData, nullptr);
  EXPECT_GT(context.zipRomSize, 0u);

  const auto* dns = uefi::Locate<net::DnsInterface>();
  net::DnsContext* resolver = nullptr;
  const EFI_IPv4_ADDRESS mask{{255, 255, 255, 0}};
  ASSERT_EQ(dns->DNSInit(const_cast<net::DnsInterface*>(dns), &resolver, &mask), EFI_SUCCESS);
  EXPECT_EQ(std::unique_ptr<net::DnsContext>(resolver)->interface_handle(), dns->Handle);
}

TEST_F(ServerConnection, ABodyWithoutASizeIsReadUntilTheServerCloses) {
  server.card.segment_size = 100;
  const std::string reply = "HTTP/1.1 200 OK\r\n\r\n" + std::string(5000, 'x');
  server.card.on_request = [&](const std::string&) {
    return Response{{reply.begin(), reply.end()}, /*then_close=*/true};
  };
  uint64_t most_received = 0;
  bool size_unknown = false;
  std::pair<uint64_t*, bool*> samples{&most_received, &size_unknown};
  auto sample = *uefi::Event::Timer(
      [](EFI_EVENT, void* context) {
        auto& [most, unknown] = *static_cast<std::pair<uint64_t*, bool*>*>(context);
        *most = std::max(*most, uint64_t{net::DownloadReceived});
        *unknown |= net::DownloadTotal == ~uint64_t{0};
      },
      &samples);
  ASSERT_EQ(sample.StartPeriodic(uefi::Milliseconds(1)), EFI_SUCCESS);
  const auto connection = *Connect();
  EXPECT_EQ(connection->FindNewerVersion().status(), EFI_CONNECTION_FIN);
  EXPECT_TRUE(size_unknown);
  EXPECT_GT(most_received, 4000u);
  EXPECT_FALSE(connection->DownloadPercentage());
}

TEST_F(ServerConnection, TheFlagSelectsThePublicServer) {
  uefi::Variable{u"FTMActiveFlag", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid}.WriteAs(uint8_t{0});
  EXPECT_EQ((*Connect())->FindNewerVersion().status(), net::kHttpFailure);
  EXPECT_THAT(server.requests,
              ElementsAre(AllOf(HasSubstr("GET /pub/TARN/mb/idx/Z2/CREST-X310M-K.idx "),
                                HasSubstr("Host: update.example.com\r\n"))));
}

TEST_F(ServerConnection, ABrokenResponseFailsAndNeverHangs) {
  const struct {
    std::string text;
    bool then_close;
    EFI_STATUS status;
  } kCases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, EFI_SUCCESS},
      {"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\ntoo long", false, EFI_SUCCESS},
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nfour", true, EFI_CONNECTION_FIN},
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nfour", false, net::kHttpFailure},
      {"HTTP/1.1 200 OK\r\n\r\nno size", true, EFI_CONNECTION_FIN},
      {"HTTP/1.1 200 OK\r\nContent-Le", false, net::kHttpFailure},
  };
  for (const auto& each : kCases) {
    server.card.on_request = [&](const std::string&) {
      return Response{{each.text.begin(), each.text.end()}, each.then_close};
    };
    const auto connection = *Connect();
    EXPECT_EQ(connection->FindNewerVersion().status(), each.status) << each.text;
    EXPECT_FALSE(connection->DownloadPercentage());
  }
}

TEST_F(ServerConnection, OnlyASilentNameServerIsReplacedByTheFallback) {
  const ConnectionSettings fixed{.mode = InternetUpdateMode::FixedIp,
                                 .fixed = {{{10, 0, 0, 2}}, {{255, 0, 0, 0}}, {}, {{10, 0, 0, 1}}}};
  std::vector<std::string> asked;
  std::optional<uefi::Bytes> reply;
  server.card.on_datagram = [&](EFI_IPv4_ADDRESS address, uefi::ByteView) {
    asked.push_back(net::ToText(address));
    return reply;
  };
  EXPECT_EQ(Connect(fixed).status(), EFI_TIMEOUT);
  reply = uefi::Bytes(20);
  EXPECT_FALSE(Connect(fixed));
  const std::string fallback = net::ToText({platform::kBuildSettings.FallbackDnsServer});
  EXPECT_THAT(asked, ElementsAre("10.0.0.1", fallback, fallback, "10.0.0.1"));
}

TEST_F(ServerConnection, FixedAddressesReachTheLayersAsTheHttpLayerReadsThem) {
  static std::vector<std::u16string> texts;
  static EFI_STATUS (*parse)(const char16_t*, EFI_IPv4_ADDRESS*);
  net::HttpInterface& http = *net::InstallNetworkProtocols(server.card.handle()).http;
  parse = http.ParseIpv4Text;
  http.ParseIpv4Text = [](const char16_t* text, EFI_IPv4_ADDRESS* address) {
    texts.emplace_back(text);
    return parse(text, address);
  };
  const ConnectionSettings fixed{.mode = InternetUpdateMode::FixedIp,
                                 .fixed = {{{10, 0, 0, 2}}, {{255, 0, 0, 0}}, {}, {{10, 0, 0, 1}}}};
  EXPECT_TRUE(Connect(fixed));
  http.ParseIpv4Text = parse;
  EXPECT_THAT(texts, ElementsAre(u"10.0.0.2", u"255.0.0.0", u"0.0.0.0", u"10.0.0.1"));
}

TEST_F(ServerConnection, TheSecondCardIsTriedAndNoAttemptIsLeftRunning) {
  server.card.lease.reset();
  EXPECT_EQ(Connect().status(), EFI_TIMEOUT);

  test::UpdateServer second;
  second.Offer(1804, {});
  EXPECT_FALSE(*(*Connect())->FindNewerVersion()) << "the running version is not newer";

  size_t frames_on_second = 0;
  second.card.on_frame = [&](uefi::ByteView) {
    ++frames_on_second;
    EXPECT_EQ(server.card.instances(), 0u);
  };
  EXPECT_EQ(Connect({.mode = InternetUpdateMode::Pppoe}).status(), EFI_UNSUPPORTED);
  sandbox::AdvanceClock(uefi::Seconds(5));
  EXPECT_EQ(frames_on_second, 6u);
  EXPECT_EQ(second.card.instances(), 0u);
}

}  // namespace
}  // namespace update
