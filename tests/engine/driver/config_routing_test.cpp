#include "engine/driver/config_routing.h"

#include "engine/setup_data.h"
#include "post/boot/save_setup.h"
#include "tests/support/form_run_fixture.h"

namespace engine {
namespace {

using test::Settings;
using testing::ElementsAre;
using testing::IsEmpty;

using ConfigRoutingTest = test::FormRunFixture;

TEST_F(ConfigRoutingTest, SavingSendsEachKindOfStoreItsOwnWay) {
  test::FormDriver small(2);
  small.Publish([&](auto& forms) {
    const auto word = forms.template BufferStore<uint16_t>(9, small.guid(), "Word");
    forms.Form(1, 1, [&] { forms.Numeric(word, 1).Id(1); });
  });
  driver.elements = {{u"Lang", u"0000"}, {u"Owner", u"0041"}};
  Open([&](auto& forms) {
    forms.Numeric(driver.efi[&Settings::speed], 1).Id(1);
    forms.Numeric(driver.named.Element<uint16_t>(driver.AddString(u"Lang")), 1).Id(2);
    forms.String(driver.named.Element<char16_t[8]>(driver.AddString(u"Owner")), 1).Id(3);
  });
  EXPECT_EQ(uefi::WideTextIn(CachedVariable(Control(3).variable)), u"A");

  WriteQuestionNumber(*FindQuestion(small.hii_handle(), 1), 0x1234);
  WriteQuestionNumber(Control(1), 600);
  WriteQuestionNumber(Control(2), 1);
  WriteQuestion(Control(3), uefi::TerminatedBytes(u"Jo"));
  EXPECT_EQ(post::SaveAllSetupVariables(), EFI_SUCCESS);

  EXPECT_THAT(small.routed, testing::Contains(u"&OFFSET=0&WIDTH=2&VALUE=1234"));
  EXPECT_THAT(driver.routed, testing::IsSupersetOf({u"&Lang=0001&", u"&Owner=004A006F&"}));
  EXPECT_EQ(driver.efi_variable().ReadAs<Settings>()->speed, 600);
}

TEST_F(ConfigRoutingTest, TheNetworkCardsStoreIsNeverWritten) {
  Open([](auto&) {});
  const VariableInfo store{.guid = "A31ABB16-C627-475B-988E-7EE0776740F3"_guid,
                           .name = u"UndiNVData",
                           .handle = driver.hii_handle()};
  EXPECT_EQ(WriteVariableThroughHii(store, Bytes{1}), EFI_SUCCESS);
  EXPECT_THAT(driver.routed, IsEmpty());
}

TEST_F(ConfigRoutingTest, ReloadingTakesANewValueOrElseCallsRetrieve) {
  Open([&](auto& forms) { forms.Numeric(driver.buffer[&Settings::big], 1).Id(1).Interactive(); });
  driver.settings.big = 9;
  EXPECT_EQ(LoadControlValue(Control(1)), EFI_SUCCESS);
  EXPECT_THAT(driver.requests, ElementsAre(u"&OFFSET=8&WIDTH=8"));
  EXPECT_EQ(Cached().big, 9u);
  EXPECT_THAT(driver.callbacks, IsEmpty());

  LoadControlValue(Control(1));
  ASSERT_EQ(driver.callbacks.size(), 1u);
  EXPECT_EQ(driver.callbacks[0].action, EFI_BROWSER_ACTION_RETRIEVE);

  driver.settings.big = 10;
  driver.on_answer = [](std::u16string& answer) { answer.resize(answer.size() - 2); };
  LoadControlValue(Control(1));
  EXPECT_EQ(Cached().big, 9u) << "a value that is too short was taken";
}

TEST_F(ConfigRoutingTest, AnActionSendsItsConfigurationString) {
  const uint16_t config = driver.AddString(driver.ConfigHeader() + u"&OFFSET=3&WIDTH=1&VALUE=07");
  Open([&](auto& forms) {
    forms.Action(1).Id(1);
    forms.Action(1).Id(2).Config(config);
  });
  EXPECT_EQ(RouteActionConfig(Control(1)), EFI_SUCCESS);
  EXPECT_THAT(driver.routed, IsEmpty());
  EXPECT_EQ(RouteActionConfig(Control(2)), EFI_SUCCESS);
  EXPECT_EQ(driver.settings.mode, 7);
}

}  // namespace
}  // namespace engine
