#include <gmock/gmock.h>

#include "platform/boot_flow.h"
#include "platform/network_stack.h"
#include "platform/setup_variable.h"
#include "sandbox/machine.h"
#include "sandbox/run.h"
#include "tests/support/setup_fixture.h"
#include "tests/support/update_server.h"
#include "uefi/global_variables.h"
#include "uefi/text.h"
#include "update/net/interfaces.h"
#include "update/net/ipv4.h"

namespace {

using platform::NetworkStackVar;
using platform::SetupVariable;

class InternetUpdate : public test::SetupFixture {
 protected:
  /// Starts into the update page and chooses "via Internet".
  void ChooseInternet() {
    platform::kEnterQivUpdate.WriteAs(uint8_t{1});
    StartPost();
    ASSERT_TRUE(sandbox::RunUntil(IsInSetup));
    Settle();
    ConfirmTile(1);
  }

  static void ConfirmTile(int index) {
    while (index-- > 0) Press(SCAN_RIGHT);
    Type(u"\r\r");
  }

  static bool ComesToShow(std::u16string_view text) {
    const bool shown = sandbox::RunUntil([&] { return Shows(text); }, uefi::Seconds(40));
    Settle();
    return shown;
  }

  test::UpdateServer server;
};

TEST_F(InternetUpdate, AStackLeftToTheCsmIsSwitchedOnWithARestart) {
  StartDrivers();
  auto setup = *SetupVariable::kVariable.ReadAs<SetupVariable>();
  setup.csm_setting = setup.csm_state = platform::CsmMode::Enabled;
  setup.csm_network = platform::CsmDevicePolicy::LegacyOnly;
  SetupVariable::kVariable.WriteAs(setup);
  ChooseInternet();
  ASSERT_TRUE(Shows(u"enables the network-related items"));
  ClickOn(u"Yes");
  EXPECT_EQ(sandbox::RequestedReset(), EfiResetCold);
  EXPECT_EQ(SetupVariable::kVariable.ReadAs<SetupVariable>()->csm_network,
            platform::CsmDevicePolicy::UefiOnly);
  EXPECT_EQ(NetworkStackVar::kVariable.ReadAs<NetworkStackVar>()->enabled, 1);
  EXPECT_EQ(*platform::kEnterQivUpdate.ReadAs<uint8_t>(), 1);
}

TEST_F(InternetUpdate, ACancelledOfferKeepsTheConnectionAndABadImageIsNotFlashed) {
  server.Offer(1805, test::Zip("A.CAP", uefi::Bytes(1000, 1)));
  ChooseInternet();
  ClickOn(u"DHCP");
  ClickOn(u"Next");
  ASSERT_TRUE(ComesToShow(u"BIOS-1805.zip"));
  ClickOn(u"Cancel");
  ClickOn(u"Internet (Online)");
  ASSERT_TRUE(ComesToShow(u"BIOS-1805.zip"));
  ClickOn(u"OK");
  ASSERT_TRUE(ComesToShow(u"Selected file is not a UEFI BIOS!"));
  Type(u"\r");
  EXPECT_TRUE(Shows(u"Internet (Online)"));
}

TEST_F(InternetUpdate, OkTakesAddressesThatWereTypedWithoutEnter) {
  ChooseInternet();
  ConfirmTile(2);
  Type(u"10\r0\r0\r2\r255\r0\r0\r0\r10\r0\r0\r1\r10\r9\r8\r7");
  ClickOn(u"OK");
  ASSERT_TRUE(ComesToShow(u"File not found!"));
  EXPECT_EQ(net::ToText(net::LocalStationAddress), "10.0.0.2");
  EXPECT_EQ(net::ToText(net::DnsServerAddress), "10.9.8.7");
  EXPECT_EQ(server.card.instances(), 0u);
}

class InternetUpdateIn : public InternetUpdate, public testing::WithParamInterface<const char*> {};

TEST_P(InternetUpdateIn, EveryPanelIsReachedByKeys) {
  const std::string language = GetParam();
  server.Offer(1805, {});
  StartDrivers();
  uefi::kPlatformLang.Write({uefi::ElementBytes(language).data(), language.size() + 1});
  ConnectConsoles({{1024, language == "ru-RU" ? 600u : 768u}});
  ChooseInternet();
  SaveScreenshot("internet_type_" + language);
  ConfirmTile(2);
  SaveScreenshot("internet_fixed_" + language);
  Press(SCAN_ESC);

  Type(u"\r");
  ConfirmTile(1);
  Type(u"me@line\rsecret");
  EXPECT_FALSE(Shows(u"secret"));
  SaveScreenshot("internet_pppoe_" + language);
  size_t frames = 0;
  server.card.on_frame = [&](uefi::ByteView) { ++frames; };
  Type(u"\r\r");
  RunFor(4000);
  EXPECT_EQ(frames, 6u);
  SaveScreenshot("internet_failed_" + language);

  Type(u"\r\r");
  ConfirmTile(0);
  EXPECT_TRUE(ComesToShow(u"BIOS-1805.zip"));
  SaveScreenshot("internet_offer_" + language);
}

INSTANTIATE_TEST_SUITE_P(Languages, InternetUpdateIn,
                         testing::Values("en-US", "de-DE", "ru-RU", "ja-JP"));

}  // namespace
