#include <gtest/gtest.h>

#include "sandbox/run.h"
#include "tests/support/form_driver.h"
#include "tests/support/setup_fixture.h"
#include "uefi/handle.h"
#include "uefi/protocol/form_browser2.h"

namespace engine {
namespace {

using test::Settings;

/// A driver that shows its own forms, whose buttons end in action requests.
class SendFormTest : public test::SetupFixture {
 protected:
  enum : uint16_t { kDone = 1, kSubmit };

  void ShowForms() {
    ConnectConsoles();
    driver.Publish([&](auto& forms) {
      const auto text = [&](const char16_t* string) { return driver.AddString(string); };
      forms.Form(1, text(u"Card"), [&] {
        forms.Link(2, text(u"Link settings"));
        forms.Action(text(u"Submit")).Id(kSubmit).Interactive();
      });
      forms.Form(2, text(u"Link"), [&] {
        forms.Numeric(driver.buffer[&Settings::speed], text(u"Speed"));
        forms.Action(text(u"Done")).Id(kDone).Interactive();
      });
    });
    driver.on_callback = [](const test::DriverCall& call, auto&, auto& request) {
      if (call.action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
      request = call.question == kDone ? EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT
                                       : EFI_BROWSER_ACTION_REQUEST_SUBMIT;
      return EFI_SUCCESS;
    };

    sandbox::Start([&] {
      auto* browser = uefi::Locate<EFI_FORM_BROWSER2_PROTOCOL>();
      const EFI_HII_HANDLE handle = driver.hii_handle();
      browser->SendForm(browser, &handle, 1, nullptr, 0, nullptr, nullptr);
    });
    ASSERT_TRUE(sandbox::RunUntil(IsInSetup));
    Settle();
  }

  test::FormDriver driver;
};

TEST_F(SendFormTest, SubmitAndExitLeavesThePageOnlyOnceItIsSaved) {
  ShowForms();
  Open(u"Link settings");
  Enter(u"Speed", u"100");

  driver.route_status = EFI_DEVICE_ERROR;
  Open(u"Done");
  EXPECT_TRUE(Shows(u"Speed"));

  driver.route_status = EFI_SUCCESS;
  Open(u"Done");
  EXPECT_EQ(driver.settings.speed, 100);
  EXPECT_FALSE(Shows(u"Speed"));
}

TEST_F(SendFormTest, SubmitAsksBeforeAnythingIsSaved) {
  ShowForms();
  Open(u"Submit");
  EXPECT_TRUE(Shows(u"Save & Exit Setup"));
  EXPECT_TRUE(driver.routed.empty());
}

}  // namespace
}  // namespace engine
