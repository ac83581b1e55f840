// Another driver's forms, shown through SendForm and worked by a person.

#include <gmock/gmock.h>

#include "board/forms/variables.h"
#include "engine/engine_state.h"
#include "engine/question_value.h"
#include "gui/pages/graphical_setup.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/controls/buttons/switch.h"
#include "sandbox/run.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/form_driver.h"
#include "tests/support/setup_fixture.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/hii_text.h"
#include "uefi/protocol/form_browser2.h"
#include "uefi/text.h"

namespace {

using test::DriverCall;
using test::Settings;
using uefi::forms::FormSetBuilder;

// A test publishes its forms first and then calls `SendForm`, which returns once setup is on the
// screen. After that it types and clicks, and checks the rows on the page and the values in the
// engine.
class FormRows : public test::SetupFixture {
 protected:
  void SetUp() override { ConnectConsoles(); }

  // Registers the text with the driver and remembers its string id, by which `ValueOf` and
  // `SwitchIsOn` find the control. Registering the same text again makes the later id the one that
  // is found.
  uint16_t Text(std::u16string text) { return prompts_[text] = driver.AddString(text); }

  void SendForm() {
    sandbox::Start([this] {
      auto* browser = uefi::Locate<EFI_FORM_BROWSER2_PROTOCOL>();
      EFI_HII_HANDLE handle = driver.hii_handle();
      status = browser->SendForm(browser, &handle, 1, nullptr, 0, nullptr, nullptr);
    });
    ASSERT_TRUE(sandbox::RunUntil(IsInSetup));
    Settle();
  }

  // Reads the engine's value, which can differ from what the row shows. The prompt must have gone
  // through `Text`, because `at` throws for an unknown one.
  uint64_t ValueOf(const std::u16string& prompt) {
    return engine::ReadQuestionNumber(
        test::ControlWithPrompt(prompts_.at(prompt), driver.hii_handle()));
  }

  // Reads the state of the drawn switch and not the question's value. It is also false when no
  // such switch is on the page.
  bool SwitchIsOn(const std::u16string& prompt) const {
    const gui::PageNode* node = gui::FindNode(*gui::ShownPage(), [&](const gui::PageNode& part) {
      return part.widget_type == gui::WidgetTypeCode::Switch && part.data.control &&
             part.data.control->prompt == prompts_.at(prompt);
    });
    return node && node->GetWidgetAs<gui::CSwitch>()->IsOn();
  }

  test::FormDriver driver;
  EFI_STATUS status = EFI_NOT_READY;
  std::map<std::u16string, uint16_t> prompts_;
};

TEST_F(FormRows, EditsReachTheEngineAndDependentRowsFollowAtOnce) {
  driver.PublishForm([&](FormSetBuilder& forms) {
    const auto enabled = driver.buffer[&Settings::enabled];
    forms.CheckBox(enabled, Text(u"Enabled"), Text(u"Switches it on."));
    // Speed is hidden while the box is off, and Name is grayed while it is on. The test therefore
    // fills in Name first, then switches the box on and turns to Speed.
    forms.SuppressIf(enabled == 0, [&] {
      forms.Numeric(driver.buffer[&Settings::speed], Text(u"Speed"), Text(u"How fast."))
          .Range(0, 0xFFF)
          .Hex();
    });
    forms.GrayOutIf(enabled == 1,
                    [&] { forms.String(driver.buffer[&Settings::name], Text(u"Name")); });
    forms.OneOf(driver.buffer[&Settings::mode], Text(u"Mode"))
        .Options({{Text(u"Slow"), 0}, {Text(u"Fast"), 7}})
        .ResetRequired();
  });
  SendForm();
  EXPECT_TRUE(Shows(u"Switches it on."));
  // An empty row means that the prompt is not on the page.
  EXPECT_EQ(Row(u"Speed"), u"");
  Enter(u"Name", u"Box 1");
  EXPECT_EQ(Row(u"Name"), u"Name|Box 1");

  Open(u"Enabled");
  Enter(u"Speed", u"a0f");
  EXPECT_TRUE(Shows(u"How fast."));
  EXPECT_EQ(ValueOf(u"Speed"), 0xA0Fu);
  // Only Mode asks for a reset, so the edits up to here must not have set the flag.
  EXPECT_FALSE(engine::ResetOnExit);

  Press(SCAN_DOWN);
  EXPECT_EQ(Focused(), u"Mode|Slow") << "the grayed row is passed over";
  Choose(u"Mode", u"Fast");
  EXPECT_EQ(ValueOf(u"Mode"), 7u);
  EXPECT_TRUE(engine::ResetOnExit);
  // The edits live in the engine until a save, so nothing has been routed to the driver yet.
  EXPECT_THAT(driver.routed, testing::IsEmpty());
}

TEST_F(FormRows, WideValuesKeepTheirStepsDefaultsAndSigns) {
  driver.settings.big = 5;
  // As a signed byte 0xFE is -2, which is how the Offset row has to show it.
  driver.settings.enabled = 0xFE;
  driver.settings.mode = 9;
  driver.settings.speed = 100;
  driver.PublishForm([&](FormSetBuilder& forms) {
    forms.Numeric(driver.buffer[&Settings::speed], Text(u"Speed")).Range(100, 5000, 300);
    forms.Numeric(driver.buffer[&Settings::enabled], Text(u"Offset")).Signed().Range(-30, 30);
    forms.OneOf(driver.buffer[&Settings::big], Text(u"Size"))
        .Options({{Text(u"Small"), 1}, {Text(u"Huge"), 0x1'0000'0002}})
        .Default(0x1'0000'0002);
    forms.OneOf(driver.buffer[&Settings::mode], Text(u"Mode"))
        .Options({{Text(u"Four"), 4}, {Text(u"Two"), 2}});
  });
  SendForm();
  Press(u'+');
  // One step of 300 from the smallest value, 100, gives 400.
  EXPECT_EQ(ValueOf(u"Speed"), 400u);
  EXPECT_EQ(Row(u"Offset"), u"Offset|-2");
  // Stored values that match no option give way to the default, or else to the smallest.
  EXPECT_EQ(ValueOf(u"Size"), 0x1'0000'0002u);
  // The smallest counts by value and not by position: Two wins although Four is listed first. Size
  // takes its default, which needs more than 32 bits; cut to 32 it would be 2.
  EXPECT_EQ(Row(u"Mode"), u"Mode|Two");

  // 9999 lies above the limit of 5000, so the edit is turned down and the row returns to 400.
  Enter(u"Speed", u"9999");
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  ClickOn(u"Ok");
  EXPECT_EQ(Focused(), u"Speed|400");
}

TEST_F(FormRows, ADriverCanRefuseAnEditOrALink) {
  driver.Publish([&](FormSetBuilder& forms) {
    forms.Form(1, Text(u"Top"), [&] {
      forms.Numeric(driver.buffer[&Settings::speed], Text(u"Speed")).Interactive().ResetRequired();
      forms.CheckBox(driver.buffer[&Settings::enabled], Text(u"Enabled")).Interactive();
      forms.OneOf(driver.buffer[&Settings::mode], Text(u"Mode"))
          .Options({{Text(u"Slow"), 0}, {Text(u"Fast"), 7}})
          .Interactive();
      forms.Link(2, Text(u"More")).Interactive();
    });
    forms.Form(2, Text(u"Inner"), [&] { forms.Text(Text(u"Inside")); });
  });
  SendForm();
  // The refusal is set only after the form has been opened, so it meets the edits and the link and
  // not the opening itself.
  driver.on_callback = [](const DriverCall&, auto&, auto&) { return EFI_ACCESS_DENIED; };
  Enter(u"Speed", u"12");
  EXPECT_EQ(Row(u"Speed"), u"Speed|0");
  Open(u"Enabled");
  EXPECT_EQ(ValueOf(u"Enabled"), 0u);
  // The switch must flip back too; otherwise it would show On while the value is 0.
  EXPECT_FALSE(SwitchIsOn(u"Enabled"));
  Choose(u"Mode", u"Fast");
  EXPECT_EQ(Row(u"Mode"), u"Mode|Slow");
  // Speed carries the reset flag, but an edit that was refused must not ask for a reset.
  EXPECT_FALSE(engine::ResetOnExit);
  Open(u"More");
  EXPECT_FALSE(Shows(u"Inside"));

  driver.on_callback = nullptr;
  Open(u"More");
  EXPECT_TRUE(Shows(u"Inside"));
  EXPECT_EQ(Focused(), u"Test forms\\Inner");
  // Back on a page whose rows were not built anew, the focus starts at the top.
  Press(SCAN_ESC);
  EXPECT_EQ(Focused(), u"Speed|0");
}

TEST_F(FormRows, AListThatADriverAsksForWhileFollowingALinkStandsForTheLink) {
  const uint16_t title = Text(u"Which disk?");
  const uint16_t disks[] = {Text(u"Disk 0"), Text(u"Disk 1")};
  driver.Publish([&](FormSetBuilder& forms) {
    forms.Form(1, Text(u"Top"), [&] {
      forms.Link(2, Text(u"Pick a disk")).Interactive();
      forms.CheckBox(driver.buffer[&Settings::enabled], Text(u"Enabled")).Interactive();
    });
    forms.Form(2, Text(u"Inner"), [&] { forms.Text(Text(u"Inside")); });
  });
  platform::PostMenuItem items[2]{};
  for (size_t i = 0; i < std::size(items); ++i) items[i].string_id = disks[i];
  uint16_t chosen = 0;
  EFI_STATUS menu = EFI_NOT_READY;
  const gui::PageNode* list = nullptr;
  driver.on_callback = [&](const DriverCall& call, auto&, auto&) {
    // Only the changing action opens the list; the driver answers the others as unsupported.
    // Success, returned after the choice, lets the link be followed.
    if (call.action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
    menu = Manager().PostShowMenu(driver.hii_handle(), title, 0, items, 2, &chosen);
    return EFI_SUCCESS;
  };
  SendForm();
  const engine::ControlInfo& link =
      test::ControlWithPrompt(prompts_.at(u"Pick a disk"), driver.hii_handle());
  Open(u"Pick a disk");
  // The driver's callback is still waiting inside `PostShowMenu` at this point, so `menu` and
  // `chosen` are not filled in until a row is picked.
  ASSERT_TRUE(Shows(u"Which disk?"));
  SaveScreenshot("popup_for_a_link");
  // While the link is being followed, a search for its record finds the list in its stead.
  list = gui::FindNodeByRecord(link, *gui::ShownPage());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->widget_type, gui::WidgetTypeCode::ListBox);
  // Down goes from the first row to the second, which is reported as index 1.
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_EQ(menu, EFI_SUCCESS);
  EXPECT_EQ(chosen, 1);
  EXPECT_TRUE(Shows(u"Inside"));

  // A list that another question asks for later stands for nothing.
  Press(SCAN_ESC);
  Open(u"Enabled");
  ASSERT_TRUE(Shows(u"Which disk?"));
  EXPECT_EQ(gui::FindNodeByRecord(link, *gui::ShownPage()), nullptr);
  Press(SCAN_ESC);
  // Leaving the list with Esc ends the call with EFI_UNSUPPORTED.
  EXPECT_EQ(menu, EFI_UNSUPPORTED);
}

TEST_F(FormRows, TheBuiltInActionsTwelveAndThirteenLeaveTheNextListStandingForTheirRow) {
  const uint16_t title = Text(u"Which file?");
  platform::PostMenuItem items[1]{};
  items[0].string_id = Text(u"Boot.efi");
  driver.Publish([&](FormSetBuilder& forms) {
    const auto action = forms.EfiStore<uint16_t>(4, board::kBuiltInActionGuid, "BuiltInAction");
    forms.Form(1, Text(u"Top"), [&] {
      forms.Hidden(action);
      for (const uint16_t key : {12, 13, 14}) {
        const uint16_t prompt = Text(uefi::Format(u"Action %d", key));
        // The condition ties each link to its action number. It holds only when the stored action
        // equals that number, so the rows stay visible.
        forms.SuppressIf(action == key, [&] { forms.Link(2, prompt); });
      }
      forms.CheckBox(driver.buffer[&Settings::enabled], Text(u"Enabled")).Interactive();
    });
    forms.Form(2, Text(u"Inner"), [&] { forms.Text(Text(u"Inside")); });
  });
  uint16_t chosen = 0;
  driver.on_callback = [&](const DriverCall& call, auto&, auto&) {
    if (call.action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
    // Here the list comes from the checkbox, which is opened after the action has run, and not
    // from the action's own row.
    Manager().PostShowMenu(driver.hii_handle(), title, 0, items, 1, &chosen);
    return EFI_SUCCESS;
  };
  SendForm();
  for (const std::u16string action : {u"Action 12", u"Action 13", u"Action 14"}) {
    const engine::ControlInfo& link =
        test::ControlWithPrompt(prompts_.at(action), driver.hii_handle());
    Open(action);
    EXPECT_FALSE(Shows(u"Inside")) << "an action leads nowhere";
    Open(u"Enabled");
    ASSERT_TRUE(Shows(u"Which file?"));
    // After actions 12 and 13 the search for the link's record finds the list; after 14 it must
    // find nothing. Each round closes the list with Esc, so the next one starts without it.
    EXPECT_EQ(gui::FindNodeByRecord(link, *gui::ShownPage()) != nullptr, action != u"Action 14")
        << uefi::Narrow(action);
    Press(SCAN_ESC);
  }
}

TEST_F(FormRows, AOneSecondRefreshShowsWhatTheDriverReports) {
  driver.PublishForm([&](FormSetBuilder& forms) {
    forms.String(driver.buffer[&Settings::name], Text(u"Name"));
    forms.Numeric(driver.buffer[&Settings::speed], Text(u"Speed")).ReadOnly().RefreshEvery(1);
  });
  SendForm();
  // The name is left unfinished on purpose: the refresh falls in the middle of typing and must
  // update Speed without touching the open field.
  Type(u"ab");
  driver.settings.speed = 900;
  RunFor(1100);
  EXPECT_EQ(Row(u"Speed"), u"Speed|900");
  EXPECT_EQ(Focused(), u"Name|ab") << "typing is not disturbed";
}

TEST_F(FormRows, AHiddenPolledActionLetsItsDriverRewriteTheRowAboveIt) {
  const uint16_t reading = Text(u"Pump 1000 RPM");
  const uint16_t poll = Text(u"Poll");
  // The action stays out of sight, and its driver is asked every tick what the row above shows.
  driver.settings.mode = 11;
  driver.PublishForm([&](FormSetBuilder& forms) {
    forms.CheckBox(driver.buffer[&Settings::enabled], Text(u"Enabled"));
    forms.Hidden(driver.buffer[&Settings::mode]);
    forms.Text(reading);
    // The condition is true from the start because `mode` was set to 11 before the form was
    // published.
    forms.SuppressIf(driver.buffer[&Settings::mode] == 11,
                     [&] { forms.Action(poll).Interactive(); });
  });
  int polls = 0;
  driver.on_callback = [&](const DriverCall& call, auto&, auto&) {
    if (call.action != EFI_BROWSER_ACTION_CHANGING || call.type != uefi::ifr::ValueType::Other)
      return EFI_UNSUPPORTED;
    // The driver changes the text of the row itself, under the same string id. The first poll
    // writes 1001, the second 1002.
    uefi::SetStringInAllLanguages(driver.hii_handle(), reading,
                                  uefi::Format(u"Pump %d RPM", 1000 + ++polls));
    return EFI_SUCCESS;
  };
  SendForm();
  EXPECT_FALSE(Shows(u"Poll"));
  ASSERT_EQ(polls, 0);
  RunFor(2100);
  EXPECT_GT(polls, 0);
  // The expected number is taken from the polls counted so far, so the page has to have kept up
  // with the last of them.
  EXPECT_TRUE(Shows(uefi::Format(u"Pump %d RPM", 1000 + polls)));
}

TEST_F(FormRows, RowsFollowAFormSetThatItsDriverReplaces) {
  const uint16_t first = Text(u"First");
  const uint16_t second = Text(u"Second");
  driver.PublishForm(
      [&](FormSetBuilder& forms) { forms.CheckBox(driver.buffer[&Settings::enabled], first); });
  SendForm();
  // Publishing again replaces the form set while setup is showing it. The old row has to go, and
  // an edit of the new one has to reach the engine.
  driver.PublishForm(
      [&](FormSetBuilder& forms) { forms.Numeric(driver.buffer[&Settings::speed], second); });
  Settle();
  EXPECT_FALSE(Shows(u"First"));
  Enter(u"Second", u"7");
  EXPECT_EQ(ValueOf(u"Second"), 7u);
}

TEST_F(FormRows, FormsThatLinkInACircleHaveAnEndingPath) {
  driver.Publish([&](FormSetBuilder& forms) {
    forms.Form(1, Text(u"A"), [&] { forms.Link(2, Text(u"To B")); });
    forms.Form(2, Text(u"B"), [&] { forms.Link(3, Text(u"To C")); });
    forms.Form(3, Text(u"C"), [&] { forms.Link(2, Text(u"Back to B")); });
  });
  SendForm();
  // The walk goes A, B, C, B, C. The path must come to an end although the links from B and C lead
  // to each other for ever.
  for (const char16_t* link : {u"To B", u"To C", u"Back to B", u"To C"}) Open(link);
  EXPECT_TRUE(Shows(u"B\\C"));
}

TEST_F(FormRows, ALongPathLeavesOutItsMiddleAndKeepsThePagesName) {
  const std::u16string middle = u"A page whose name is long enough to fill half of a row";
  driver.Publish([&](FormSetBuilder& forms) {
    forms.Form(1, Text(u"Top"), [&] { forms.Link(2, Text(u"To 2")); });
    forms.Form(2, Text(middle + u" 2"), [&] { forms.Link(3, Text(u"To 3")); });
    forms.Form(3, Text(middle + u" 3"), [&] { forms.Link(4, Text(u"To 4")); });
    forms.Form(4, Text(u"The page shown"), [&] { forms.Text(Text(u"Last row")); });
  });
  SendForm();
  for (const char16_t* link : {u"To 2", u"To 3", u"To 4"}) Open(link);
  // The path starts with the title of the form set, where the name of the first form, Top, does
  // not appear. Two long names do not fit beside each other, so the one ending in 2 gives way to
  // the dots.
  EXPECT_TRUE(Shows(u"Test forms\\...\\" + middle + u" 3\\The page shown"));
}

TEST_F(FormRows, SendFormReturnsEachTimeAndGivesThePostServicesBack) {
  driver.PublishForm([&](FormSetBuilder& forms) {
    forms.CheckBox(driver.buffer[&Settings::enabled], Text(u"Enabled"));
  });
  // Setup puts its own message box in place of the text one while it is open. The old pointer is
  // kept here for comparison after each visit.
  const auto text_message_box = Manager().PostMessageBox;
  // Repeated visits show whether one leaves something behind that stops a later one from opening
  // or returning.
  for (int visit = 0; visit < 12; ++visit) {
    SendForm();
    ASSERT_TRUE(Shows(u"Enabled"));
    EXPECT_NE(Manager().PostMessageBox, text_message_box);
    gui::LeaveGraphicalSetup();
    ASSERT_TRUE(sandbox::RunToEnd());
    EXPECT_EQ(status, EFI_SUCCESS);
    EXPECT_EQ(Manager().PostMessageBox, text_message_box);
  }
}

}  // namespace
