// The reference board's forms, worked by a person.

#include "board/forms/board_forms.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <set>

#include "board/forms/driver/forms_driver.h"
#include "engine/hii_strings.h"
#include "engine/ifr/accessors.h"
#include "engine/languages.h"
#include "engine/question_value.h"
#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "gui/core/text.h"
#include "gui/pages/forms/form_ids.h"
#include "gui/pages/forms/form_pages.h"
#include "gui/pages/forms/row_looks.h"
#include "gui/pages/graphical_setup.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/control.h"
#include "gui/widgets/controls/lists/drop_down.h"
#include "gui/widgets/controls/pictures/captioned_image.h"
#include "platform/board_sensors.h"
#include "platform/boot_manager.h"
#include "platform/engine_variables.h"
#include "platform/legacy_groups.h"
#include "strings/board.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/health_driver.h"
#include "tests/support/load_options.h"
#include "tests/support/sata_disk.h"
#include "tests/support/setup_fixture.h"
#include "uefi/handle.h"
#include "uefi/text.h"

namespace {

using testing::HasSubstr;
using BoardForms = test::SetupFixture;

/// Hidden rows and closed lists are measured too.
void ExpectTextsToFit(const engine::ControlInfo& control) {
  using Type = engine::EngineControlType;
  namespace look = gui::row_look;
  // Measures one string by putting it in an unparented text widget at the given font size and
  // comparing its width with the room. An id of 0 or kNoString means there is no text and passes.
  // The assertion for a missing string leaves only this lambda, so the control's other strings are
  // still measured.
  const auto expect_within = [&](uint16_t id, int room, int size = gui::theme::kBodySize) {
    if (id == 0 || id == engine::kNoString) return;
    const auto text = engine::GetHiiString(control.handle, id);
    ASSERT_TRUE(text) << "string " << id << " is missing";
    const auto probe = gui::Make<gui::CText>(nullptr);
    probe->font_size = size;
    probe->SetText(*text);
    EXPECT_LE(probe->GetTextWidth(), room) << "string " << id;
  };
  if (control.type == Type::NoSubmitIf) return;

  const auto text = control.opcode.As<uefi::ifr::Text>();
  // A submenu, or a text whose second string id is 0, has nothing in the value column, so its
  // prompt may run across the row.
  const bool is_wide = control.type == Type::Submenu || (text && text->text == 0);
  const bool has_live_values =
      control.help == board::str::VoltageHelp || control.prompt == board::str::CoreVoltage;
  // Three widths apply: the whole row less two icons, the prompt column less the room for live
  // readings, or the plain prompt column.
  expect_within(control.prompt, is_wide           ? look::kInnerWidth - 2 * gui::theme::kIconSize
                                : has_live_values ? look::kPromptWidth - look::kLiveWidth
                                                  : look::kPromptWidth);
  // Help is measured as one unbroken run against twice the room, which amounts to two lines of
  // small type. Where a line would really break is not checked.
  expect_within(control.help, 2 * (look::kInnerWidth - look::kLiveWidth), gui::theme::kSmallSize);
  if (text) expect_within(text->text, look::kValueWidth);
  if (control.type != Type::OneOf) return;
  // Each option of the list is measured, not just the chosen one, with two icon widths taken off
  // the value column.
  for (const auto& option : engine::GetControlOptions(control).options)
    expect_within(option.text, look::kValueWidth - 2 * gui::theme::kIconSize);
}

// With FORM_SCREENSHOTS set, it also saves a picture of each page.
TEST_F(BoardForms, EveryPageShowsAndItsTextsFitInEveryLanguage) {
  AddBootOption(1);
  AddBootOption(2);
  EnterSetup();
  ASSERT_EQ(engine::Languages().size(), 9u);
  for (size_t language = 0; language < engine::Languages().size(); ++language) {
    const std::string code = engine::Languages()[language].code;
    // The language's index in Languages() serves as the value of the question. Writing it does not
    // switch the language by itself; ApplyCachedLanguage has to follow before any page is shown,
    // and the assertion stops the test if the switch did not happen, since later widths would then
    // be measured in the wrong language.
    engine::WriteQuestionNumber(test::ControlWithPrompt(board::str::SystemLanguage), language);
    gui::ApplyCachedLanguage();
    ASSERT_EQ(engine::CurrentLanguage(), code);

    for (const engine::PageInfo& page : engine::Pages()) {
      if (page.handle != board::BoardFormsHandle() || !gui::IsShowablePage(page)) continue;
      const std::string name = code + "_" + std::to_string(page.form_id);
      // Names the language and form in every failure below, including those raised inside
      // ExpectTextsToFit, which reports only string ids.
      SCOPED_TRACE(name);
      gui::ShowFormPage(page.number);
      EXPECT_TRUE(Shows(engine::HiiText(page.handle, page.title)));
      for (const engine::ControlInfo* control : page.controls) ExpectTextsToFit(*control);
      if (!std::getenv("FORM_SCREENSHOTS")) continue;
      Settle();
      SaveScreenshot("form_" + name);
    }
  }
}

// Form number and form set must both match: the right number with a foreign GUID finds nothing,
// and neither does an unknown number with the right GUID.
TEST_F(BoardForms, AFormIsFoundByItsNumberAndItsFormSet) {
  EnterSetup();
  const engine::PageInfo* main = gui::FindPageByFormId(gui::form::kMain);
  ASSERT_TRUE(main);
  EXPECT_EQ(gui::FindPageByFormAndGuid({gui::form::kMain, platform::kBoardFormSetGuid}), main);
  EXPECT_EQ(gui::FindPageByFormAndGuid({gui::form::kMain, EFI_GLOBAL_VARIABLE}), nullptr);
  EXPECT_EQ(gui::FindPageByFormAndGuid({0xFFFF, platform::kBoardFormSetGuid}), nullptr);

  gui::ShowStartPage(*main);
  // Having a page description is not enough here: the node is looked up after ShowStartPage, and
  // its view must exist and be visible.
  const gui::PageNode* node = gui::FindFormPageNodeByFormId(gui::form::kMain);
  ASSERT_TRUE(node);
  EXPECT_TRUE(node->view && node->view->IsVisible()) << "the main page is the one shown";
  EXPECT_EQ(gui::FindFormPageNodeByFormId(gui::form::kRoot), nullptr) << "never shown by itself";
}

TEST_F(BoardForms, QuestionIdentifiersAreUnique) {
  EnterSetup();
  // insert() reports false in its second member when the id is already there, so the set runs
  // across all of the board's pages and a clash between two pages is caught too. Controls with id
  // 0 are left out, as they would all collide.
  std::set<uint16_t> seen;
  for (const engine::PageInfo& page : engine::Pages()) {
    if (page.handle != board::BoardFormsHandle()) continue;
    for (const engine::ControlInfo* control : page.controls) {
      if (control->type == engine::EngineControlType::NoSubmitIf || !control->question_id) continue;
      EXPECT_TRUE(seen.insert(control->question_id).second) << control->question_id;
    }
  }
}

TEST_F(BoardForms, DependentRowsFollowAndAFallingFanCurveIsNotSaved) {
  EnterSetup();
  OpenTab(u"Monitor");
  Open(u"CPU Fan Control");
  // Row() gives an empty string for a row that is not shown, which is how the tests here check
  // that a row is hidden.
  EXPECT_EQ(Row(u"Lower Temperature (°C)"), u"");
  Choose(u"CPU Fan Profile", u"Manual");
  EXPECT_EQ(Row(u"Lower Temperature (°C)"), u"Lower Temperature (°C)|30");
  Choose(u"CPU Fan Control", u"DC");
  // The same row shows 35 instead of 30 once the control mode is DC, so the two modes do not share
  // one displayed value.
  EXPECT_EQ(Row(u"Lower Temperature (°C)"), u"Lower Temperature (°C)|35");
  SaveScreenshot("form_manual_curve");

  // Raising the lower temperature from 35 to 60 while leaving the rest of the curve alone makes
  // the curve fall, which the save must refuse.
  Enter(u"Lower Temperature (°C)", u"60");
  OpenTab(u"Exit");
  Open(u"Save Changes");
  Press(u'\r');
  EXPECT_TRUE(Shows(u"must rise"));
  // Reads the stored variable, not the edited values: its first byte is still Automatic although
  // Manual was chosen above, so the refused save wrote none of that choice.
  EXPECT_EQ(platform::Brisa::kVariable.Read()->at(0), uint8_t(platform::FanControl::Automatic));
}

TEST_F(BoardForms, ATimingIsChosenBesideWhatTheChannelsUse) {
  EnterSetup();
  OpenTab(u"Tuning");
  Open(u"DRAM Timing Control");
  const gui::PageNode* reading = gui::FindNode(*gui::ShownPage(), [](const gui::PageNode& node) {
    return node.data.kind == gui::ItemKindCode::LiveValue;
  });
  ASSERT_TRUE(reading);
  ASSERT_EQ(reading->widget_type, gui::WidgetTypeCode::CaptionedImage);
  EXPECT_THAT(uefi::Narrow(reading->GetWidgetAs<gui::CCaptionedImage>()->GetCaption().GetText()),
              testing::ContainsRegex("[0-9]"));
  Open(u"Trp");
  SaveScreenshot("form_long_list");
  // End jumps to the last entry of the open list and Enter takes it, which is the 26 expected
  // below.
  Press(SCAN_END);
  Press(u'\r');
  // The row holds two readings and then the choice, for example "Trp|15|15|26"; the readings may
  // be padded with spaces and their numbers are left open.
  EXPECT_THAT(uefi::Narrow(Row(u"Trp")), testing::MatchesRegex(R"(Trp(\| *[0-9]+){2}\|26)"));
}

TEST_F(BoardForms, ALongListStaysInsideThePageFromEveryRow) {
  // The low screen must be connected before setup is entered. It leaves so little height that some
  // lists fit neither above nor below their field.
  ConnectConsoles({{1024, 600}});
  EnterSetup();
  OpenTab(u"Tuning");
  Open(u"DRAM Timing Control");
  GoTo(u"Trp");
  int lists_over_their_field = 0;
  // Moving down is the loop's step, so it happens only after the body has closed the list and
  // focus is back on the field.
  for (int row = 0; row < 12; ++row, Press(SCAN_DOWN)) {
    SCOPED_TRACE(uefi::Narrow(Focused()));
    RunFor(200);
    const gui::CView* field = gui::CControl::NavigateFocus(gui::FocusTarget::Focused);
    // The cast is unchecked: all twelve rows from Trp downwards have to be drop-downs. Changing
    // the form's rows or the count of 12 can break this.
    const gui::CListBox& list = static_cast<gui::CDropDown*>(gui::ControlOf(field))->GetPopup();
    Press(u'\r');
    const gui::Rect area = list.GetView()->GetRect();
    // The bound is the view two levels above the field, not the screen, so a list that reaches
    // past the page area fails even if it is still visible.
    EXPECT_TRUE(gui::EnclosingView(gui::EnclosingView(field))->GetRect().Contains(area));
    if (area.Intersects(field->GetRect())) {
      ++lists_over_their_field;
      SaveScreenshot("form_list_over_its_field");
    }
    // Clicking the first entry closes the list and sets the row to Auto, so each pass ends in a
    // known state.
    Click(list.GetRows().front()->GetView());
    EXPECT_FALSE(list.GetView()->IsVisible());
    EXPECT_THAT(uefi::Narrow(Focused()), testing::EndsWith("|Auto"));
  }
  // Guards the test itself: if no list had covered its field, the hard case would never have been
  // tried.
  EXPECT_GT(lists_over_their_field, 0) << "no list was too long for both sides of its field";
}

TEST_F(BoardForms, AMonitorRowFollowsItsSensor) {
  EnterSetup();
  OpenTab(u"Monitor");
  platform::SensorReadoutProtocol sensors = *uefi::Locate<platform::SensorReadoutProtocol>();
  // Works on a copy of the protocol with only the temperature reading replaced. The reading of 777
  // appears as 77°C, so the last digit is dropped and not rounded up to 78.
  sensors.ReadTemperature = [](platform::Sensor) { return 777; };
  const EFI_HANDLE driver = uefi::HandlesWith<platform::SensorReadoutProtocol>().front();
  // The original is removed before the copy is published, so that a later lookup cannot still find
  // the old readings.
  uefi::Uninstall(driver, uefi::Locate<platform::SensorReadoutProtocol>());
  uefi::Publish(&sensors);
  // Nothing is pressed here; the row has to pick up the new sensor by itself while time passes.
  RunFor(3500);
  EXPECT_EQ(Row(u"CPU Temperature"), u"CPU Temperature|77°C");
}

TEST_F(BoardForms, ADeletedBootOptionLeavesItsRowsUntilTheChangesAreDiscarded) {
  AddBootOption(1);
  AddBootOption(0x2001);
  EnterSetup();
  OpenTab(u"Boot");
  // Looks the control up afresh on each call, because the options it offers change during the
  // test. The 0xFFFF entry comes first and is not one of the boot options added above.
  const auto offered = [] {
    std::vector<uint64_t> numbers;
    const auto& row = test::ControlWithPrompt(board::str::DeleteBootOption);
    for (const auto& option : engine::GetControlOptions(row).options)
      numbers.push_back(option.value);
    return numbers;
  };
  ASSERT_THAT(offered(), testing::ElementsAre(0xFFFF, 1, 0x2001));
  Open(u"Delete Boot Option");
  RunFor(500);
  SaveScreenshot("form_delete_list");
  Press(SCAN_END);
  Press(u'\r');
  EXPECT_TRUE(Shows(u"Boot Option Deleted Successfully"));
  Press(u'\r');
  EXPECT_THAT(offered(), testing::ElementsAre(0xFFFF, 1));
  EXPECT_EQ(Row(u"Boot Option #2"), u"");

  OpenTab(u"Exit");
  Open(u"Discard Changes");
  Press(u'\r');
  // Option 0x2001 is offered again, so the deletion was still a pending change that discarding
  // could take back.
  EXPECT_THAT(offered(), testing::ElementsAre(0xFFFF, 1, 0x2001));
}

TEST_F(BoardForms, AHiddenBootOptionHasNoPlaceInTheOrderAndADisabledOneKeepsItsPlace) {
  // In a load option's attributes 1 is active and 8 is hidden, so this one is active yet hidden,
  // while Boot0003 with 0 is inactive.
  test::StoreOption(u"Boot0001", {u"Hidden", 1 | 8});
  test::StoreOption(u"Boot0002", {u"Second"});
  test::StoreOption(u"Boot0003", {u"Third", 0});
  test::StoreOrder({1, 2, 3});
  EnterSetup();
  OpenTab(u"Boot");
  // The stored order 1, 2, 3 gives just two rows: the hidden option is passed over, and the
  // inactive one keeps its row but reads Disabled.
  EXPECT_EQ(Row(u"Boot Option #1"), u"Boot Option #1|Second");
  EXPECT_EQ(Row(u"Boot Option #2"), u"Boot Option #2|Disabled");
  EXPECT_EQ(Row(u"Boot Option #3"), u"");
  EXPECT_FALSE(Shows(u"Hidden"));

  Choose(u"Boot Option #2", u"Third");
  EXPECT_EQ(Row(u"Boot Option #1"), u"Boot Option #1|Second");
  Press(SCAN_F10);
  Press(u'\r');
  // Choosing Third made it active, 0 becoming 1, without moving it. The hidden option, absent from
  // the page, must still come first in the saved order with its attributes untouched.
  EXPECT_THAT(test::StoredOrder(), testing::ElementsAre(1, 2, 3));
  EXPECT_EQ(test::StoredAttributes(u"Boot0003"), 1);
  EXPECT_EQ(test::StoredAttributes(u"Boot0001"), 1 | 8);
}

TEST_F(BoardForms, DriverOptionsAreReorderedAndDeleted) {
  test::StoreOption(u"Driver0001", {u"First"});
  test::StoreOption(u"Driver0002", {u"Second"});
  test::StoreOption(u"Driver0003", {u"Third"});
  test::StoreOrder({1, 2, 3}, uefi::kDriverOrder);
  EnterSetup();
  OpenTab(u"Boot");
  // Choosing an option that sits elsewhere swaps the two places: 1, 2, 3 becomes 3, 2, 1. Deleting
  // Second then closes the gap and leaves 3, 1, the order saved below.
  Choose(u"Driver Option #1", u"Third");
  EXPECT_EQ(Row(u"Driver Option #3"), u"Driver Option #3|First");
  Choose(u"Delete Driver Option", u"Second");
  EXPECT_TRUE(Shows(u"Driver Deleted Successfully"));
  Press(u'\r');
  EXPECT_EQ(Row(u"Driver Option #2"), u"Driver Option #2|First");
  EXPECT_EQ(Row(u"Driver Option #3"), u"");

  Press(SCAN_F10);
  Press(u'\r');
  EXPECT_THAT(test::StoredOrder(uefi::kDriverOrder), testing::ElementsAre(3, 1));
  // The result -1 is no attribute value; it shows that the deleted option's own variable is gone,
  // not just its place in the order.
  EXPECT_EQ(test::StoredAttributes(u"Driver0002"), -1);
}

TEST_F(BoardForms, TheDevicesOfALegacyGroupAreReordered) {
  board_switches = " legacy-bios";
  test::SataDisk::Add(1);
  test::SataDisk::Add(2);
  EnterSetup();
  OpenTab(u"Boot");
  Open(u"Hard Drive BBS Priorities");
  // Keeps what follows the first bar. Without a bar, npos + 1 wraps to 0 and the whole text is
  // returned.
  const auto device_in = [](const std::u16string& row) { return row.substr(row.find(u'|') + 1); };
  const std::u16string second = device_in(Row(u"Boot Option #2"));
  // If both rows named the same device, the swap below could not be seen.
  ASSERT_NE(device_in(Row(u"Boot Option #1")), second);
  Open(u"Boot Option #1");
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_EQ(device_in(Row(u"Boot Option #1")), second);

  Press(SCAN_F10);
  Press(u'\r');
  const auto stored = platform::ReadLegacyGroups(*platform::kLegacyDevOrder.Read());
  // The entries are device numbers counted from 0, so the swap turns 0, 1 into 1, 0.
  EXPECT_THAT(stored.groups.at(0).entries, testing::ElementsAre(1, 0));
}

TEST_F(BoardForms, ADamagedCountGivesOnlyRowsThatExist) {
  AddBootOption(1);
  EnterSetup();
  // Claims 65535 boot options where one exists, before the tab is opened, so the page is built
  // with the false count.
  engine::WriteControlNumber(engine::var::kBootNowCount, 0, uint16_t{0xFFFF});
  OpenTab(u"Boot");
  const std::u16string entry = u"Disk 1 (1024MB) ";
  GoTo(entry);
  EXPECT_EQ(std::ranges::count(Texts(), entry), 2) << "its place in the order, and its override";
}

TEST_F(BoardForms, TheDriverHealthPageRepairsADevice) {
  test::HealthDriver driver(u"Array");
  auto& disk = driver.AddController(u"Mirror", EfiDriverHealthStatusHealthy);
  EnterSetup();
  // The device fails only after setup has started, so the page must report the state found when it
  // is opened, not one kept from entry.
  disk.health = EfiDriverHealthStatusRepairRequired;
  OpenTab(u"Advanced");
  Open(u"Driver Health");
  EXPECT_FALSE(Shows(u"No driver reports"));
  Press(SCAN_DOWN);
  EXPECT_THAT(uefi::Narrow(Focused()), HasSubstr("Array"));
  Press(u'\r');
  Press(SCAN_DOWN);
  SaveScreenshot("form_device_health");
  EXPECT_THAT(uefi::Narrow(Focused()), HasSubstr("Mirror"));
  Press(u'\r');
  // The mock's own state is checked, which shows that Enter reached the driver and did not merely
  // change the row.
  EXPECT_EQ(disk.health, EfiDriverHealthStatusHealthy);
}

}  // namespace
