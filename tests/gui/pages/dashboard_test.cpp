// The dashboard and the front page.

#include "gui/pages/dashboard/dashboard.h"

#include <gmock/gmock.h>

#include "board/forms/settings.h"
#include "engine/builtin_variables.h"
#include "engine/front_end.h"
#include "engine/languages.h"
#include "engine/variable_cache.h"
#include "gui/core/desktop.h"
#include "gui/core/mouse_pointer.h"
#include "gui/core/tooltip.h"
#include "gui/pages/board/tuning_mode.h"
#include "gui/pages/dashboard/boot_items.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/front_page/front_page.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/control.h"
#include "gui/widgets/controls/gauges/graph_control.h"
#include "gui/widgets/controls/lists/drop_down.h"
#include "gui/widgets/controls/pictures/animated_image.h"
#include "platform/board_forms.h"
#include "platform/board_services.h"
#include "platform/boot_manager.h"
#include "platform/dram_profile.h"
#include "platform/post_signals.h"
#include "platform/setup_variable.h"
#include "platform/tuning_settings.h"
#include "sandbox/firmware_volume.h"
#include "sandbox/handles.h"
#include "sandbox/hardware.h"
#include "sandbox/images.h"
#include "sandbox/machine.h"
#include "sandbox/memory.h"
#include "sandbox/run.h"
#include "tests/support/fail_in_turn.h"
#include "tests/support/load_options.h"
#include "tests/support/setup_fixture.h"
#include "uefi/byte_reader.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/scope.h"
#include "uefi/text.h"

namespace gui {
namespace {

using test::Order;
using testing::ElementsAre;

// The layout is stored like a boot order, as a plain array of 16-bit numbers, so the helpers that
// store and read boot orders serve for it too.
constexpr uefi::Variable kFPLayoutOrder{u"FPLayoutOrder",
                                        "4DB88A62-6721-47A0-9082-280B00323594"_guid};

// Entering setup shows another page first, and F7 switches between that page and the dashboard.
// The helpers work on what is on the screen, while `CachedOrder` looks at the unsaved order behind
// it.
class DashboardPage : public test::SetupFixture {
 protected:
  /// "Disk 0" to "Disk 11", of which the second is hidden.
  static void StoreTwelveOptions() {
    Order order;
    for (uint16_t number = 0; number < 12; ++number) {
      // Attribute 9 is LOAD_OPTION_ACTIVE (1) plus LOAD_OPTION_HIDDEN (8). The variable's name
      // counts in hexadecimal and the description in decimal, so number 10 is Boot000A and "Disk
      // 10".
      test::StoreOption(uefi::Format(u"Boot%04X", number).c_str(),
                        {uefi::Format(u"Disk %d", number), number == 1 ? 9u : 1u});
      order.push_back(number);
    }
    test::StoreOrder(order);
  }

  void EnterDashboard() {
    EnterSetup();
    Press(SCAN_F7);
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_EQ(ShownPage(), Dashboard());
  }

  // F10 brings up the question and Enter accepts it. A save has to end in a reset, so the tests
  // call this last and then read the stored variables.
  static void Save() {
    Press(SCAN_F10);
    Press(u'\r');
    ASSERT_TRUE(sandbox::RequestedReset());
  }

  // The text must match a whole node on the shown page, because the result of the search is used
  // unchecked. Places move with a drag, so ask for them anew before each one.
  static Point PlaceOf(std::u16string_view text) {
    return CenterOf(FindNode(*ShownPage(), [&](const PageNode& node) {
                      return node.data.shown_value.Text() == text;
                    })->view);
  }

  // The search runs over the dashboard itself and not over the shown page, and yields the first
  // control of that type. The dashboard must already be built and hold one, as nothing checks for
  // a missing node.
  template <typename Widget>
  static Widget& First(WidgetTypeCode type) {
    return *FindNode(*Dashboard(), [&](const PageNode& node) {
              return node.widget_type == type;
            })->template GetWidgetAs<Widget>();
  }

  /// The texts that get the focus while a key is pressed more often than there are controls.
  static std::vector<std::string> Round(sandbox::Key key) {
    std::vector<std::string> stops;
    for (int step = 0; step < 40; ++step) {
      // The focus is noted before the key is pressed, so the control where the round starts counts
      // as well. Controls appear repeatedly once the round has closed, which is why the callers
      // test for a superset.
      stops.push_back(uefi::Narrow(Focused()));
      Press(key);
    }
    return stops;
  }

  // This is the order as the engine holds it before a save, in contrast to `test::StoredOrder`,
  // which reads the variable.
  static Order CachedOrder() {
    return uefi::ReadArray<uint16_t>(engine::CachedVariable(engine::var::kBootOrder));
  }
};

TEST_F(DashboardPage, ShowsLiveReadingsOnlyWhileItIsOnTheScreen) {
  StoreTwelveOptions();
  EnterDashboard();
  for (const char16_t* text :
       {u"BIOS Ver.", u"Speed: 3600 MHz", u"DIMM_A2: Tarn 8192MB", u"M.2: ", u" RPM", u"°C"})
    EXPECT_TRUE(Shows(text)) << uefi::Narrow(text);
  const auto& graph = First<CGraphControl>(WidgetTypeCode::Graph);
  // Empty places in the graph are zeros, so the samples taken are the size less the zeros. A
  // reading of zero would not be counted.
  const auto samples = [&] {
    return std::ssize(graph.GetSamples()) - std::ranges::count(graph.GetSamples(), 0);
  };
  const auto& fan = First<CAnimatedImage>(WidgetTypeCode::AnimatedImage);
  EXPECT_EQ(samples(), 0) << "the graph takes a sample every five ticks, and none at a show";
  // Two samples at five ticks each need ten ticks. Two timers share them, so each has to tick five
  // times within these 5.2 seconds.
  RunFor(5200);
  EXPECT_EQ(samples(), 2) << "two timers tick the dashboard";
  EXPECT_TRUE(fan.IsRunning());
  SaveScreenshot("dashboard");

  // The dashboard is left by F6 and regained by Esc, then left and regained by F7. Both ways have
  // to stop the fan and the samples and start the fan again.
  for (const auto& [leave, back] : {std::pair{SCAN_F6, SCAN_ESC}, {SCAN_F7, SCAN_F7}}) {
    const auto before = samples();
    Press(leave);
    // Three seconds would bring about six ticks from the two timers, enough for at least one
    // sample if the dashboard still ticked out of sight.
    RunFor(3000);
    EXPECT_FALSE(fan.IsRunning());
    EXPECT_EQ(samples(), before);
    Press(back);
    EXPECT_TRUE(fan.IsRunning());
    EXPECT_EQ(samples(), before);
  }
  // Nothing is expected of these rounds in code; they leave one screenshot for each language.
  for (const char* language : {"de-DE", "ru-RU", "ja-JP", "fr-FR", "es-ES"}) {
    engine::SetCurrentLanguage(language);
    RefreshAllPageTexts();
    Settle();
    SaveScreenshot(std::string("dashboard_") + language);
  }
}

TEST_F(DashboardPage, TheUnsavedValueOfAVariableIsFoundByItsNameAndGuid) {
  StoreTwelveOptions();
  EnterSetup();
  const auto order = FindCachedVariable(u"BootOrder", EFI_GLOBAL_VARIABLE);
  ASSERT_TRUE(order);
  // Equal addresses show that the lookup hands out the cache's own bytes and not a copy, so a
  // write through one is seen through the other. The size is 12 numbers of 2 bytes, 24 in all.
  EXPECT_EQ(order->data(), engine::CachedVariable(engine::var::kBootOrder).data());
  EXPECT_EQ(order->size(), 12 * sizeof(uint16_t));
  // The same name under another GUID is another variable and must not be found.
  EXPECT_EQ(FindCachedVariable(u"BootOrder", platform::kBoardFormSetGuid).status(), EFI_NOT_FOUND);
}

TEST_F(DashboardPage, ComesFirstWhenTheSettingSaysSo) {
  // The drivers run first because the setup variable is read back, changed and written here. The
  // change has to be in place before setup is entered, which is when the first page is chosen.
  StartDrivers();
  auto setup = platform::ReadSetupVariable().value();
  setup.start_on_dashboard = 1;
  setup.sata_raid_mode = 1;
  platform::SetupVariable::kVariable.WriteAs(setup);
  EnterSetup();
  EXPECT_EQ(ShownPage(), Dashboard());
  EXPECT_FALSE(Shows(u"SATA6G"));
}

TEST_F(DashboardPage, TheKeysReachEverythingOnAShortScreen) {
  StoreTwelveOptions();
  // The small screen is connected before setup is entered, so the dashboard is laid out for 600
  // lines from the start.
  ConnectConsoles({{1024, 600}});
  EnterDashboard();
  SaveScreenshot("dashboard_short");
  // Both directions are tried, since a control that Down reaches could still be passed over by Up.
  for (const uint16_t key : {SCAN_DOWN, SCAN_UP}) {
    EXPECT_THAT(Round(key), testing::IsSupersetOf({"Brisa Control", "Disabled", "Disk 0", "Disk 11",
                                                   "Switch all", "Boot Menu(F8)", "Normal"}));
  }
}

TEST_F(DashboardPage, ADraggedOrderIsSavedAroundTheHiddenOption) {
  StoreTwelveOptions();
  EnterDashboard();
  EXPECT_THAT(Texts(), testing::Not(testing::Contains(u"Disk 1")));
  // The visible list runs 0, 2, 3, 4 and so on. Dropping 3 on 0 makes it 3, 0, 2, 4, and the
  // hidden 1 keeps its second place in the stored order: 3, 1, 0, 2, 4.
  Drag(PlaceOf(u"Disk 3"), PlaceOf(u"Disk 0"));
  // The full list takes the place of the tuning card, and the same button brings the card back.
  ClickOn(u"Switch all");
  EXPECT_FALSE(Shows(u"Qiv System Tuning"));
  SaveScreenshot("dashboard_all");
  GoTo(u"Disk 11");
  // Plus moves the focused entry up by one, so 10, 11 at the end becomes 11, 10.
  Press(u'+');
  ClickOn(u"Switch all");
  EXPECT_TRUE(Shows(u"Qiv System Tuning"));
  Save();
  EXPECT_EQ(test::StoredOrder(), (Order{3, 1, 0, 2, 4, 5, 6, 7, 8, 9, 11, 10}));
}

TEST_F(DashboardPage, ADraggedOrderIsSavedWhollyOrTheSaveSaysThatItFailed) {
  // The scenario is played again for each failing allocation. `act` returns true when the page
  // told of a failure, and `completed` takes a leading 3 as the sign that the drag was stored,
  // since the order began with 0.
  const test::FailureScenario save = {
      .prepare =
          [&] {
            StoreTwelveOptions();
            EnterDashboard();
            Drag(PlaceOf(u"Disk 3"), PlaceOf(u"Disk 0"));
          },
      .act =
          [] {
            // The drag is handed over before the changes are listed.
            Press(SCAN_F10);
            if (Shows(u"Some settings could not be saved.")) return true;
            Press(u'\r');
            return Shows(u"Some settings could not be saved.");
          },
      .completed = [] { return test::StoredOrder().at(0) == 3; },
      .may_stay_old = {platform::kSetUpdateCount},
  };
  // With no run at all the scenario would pass without having tested anything.
  EXPECT_GT(test::FailEachCallInTurn(sandbox::pool_fault, save).runs, 0u);
}

TEST_F(DashboardPage, TheKeysFollowTheListAfterADragAndAfterLoadingTheDefaults) {
  StoreTwelveOptions();
  EnterDashboard();
  Drag(PlaceOf(u"Disk 3"), PlaceOf(u"Disk 0"));
  GoTo(u"Disk 3");
  // Down has to follow the new order 3, 0, 2. In the old one the entry after Disk 3 was Disk 4.
  Press(SCAN_DOWN);
  EXPECT_EQ(Focused(), u"Disk 0");

  GoTo(u"Switch all");
  // Loading the defaults brings the list back to its old order. The focus must survive that, and a
  // round with Up must still find both ends of the list.
  Press(SCAN_F5);
  Press(u'\r');
  EXPECT_EQ(Focused(), u"Switch all");
  EXPECT_THAT(Round(SCAN_UP), testing::IsSupersetOf({"Disk 11", "Disk 0", "Brisa Control"}));
}

TEST_F(DashboardPage, ADraggedOrderDoesNotUndoALaterEdit) {
  StoreTwelveOptions();
  EnterDashboard();
  Drag(PlaceOf(u"Disk 3"), PlaceOf(u"Disk 0"));
  // Leaving the dashboard hands the dragged order over to the engine's cache, which the next line
  // sees as a leading 3.
  Press(SCAN_F7);
  EXPECT_EQ(CachedOrder()[0], 3);
  OpenTab(u"Boot");
  Choose(u"Boot Option #1", u"Disk 5");
  // The order is noted after the edit on the Boot tab. If the save handed over the dashboard's
  // drag again, 3 would come first instead of 5.
  const Order edited = CachedOrder();
  EXPECT_EQ(edited[0], 5);
  Save();
  EXPECT_EQ(test::StoredOrder(), edited);
}

TEST_F(DashboardPage, TheTuningModeAndTheMemoryProfileAreSaved) {
  EnterDashboard();
  // A click on the shown mode goes to the next one: Normal, Tarn Optimal, Power Saving. Left and
  // Enter then go one step back, so Tarn Optimal is what gets saved, as the number 2.
  ClickOn(u"Normal");
  ClickOn(u"Tarn Optimal");
  GoTo(u"Power Saving");
  Press(SCAN_LEFT);
  Press(u'\r');
  EXPECT_TRUE(Shows(u"Tarn Optimal"));
  GoTo(u"Disabled");
  Press(u'\r');
  RunFor(500);
  SaveScreenshot("dashboard_profile");
  ClickOn(u"Profile#1");
  // Picking a profile shows its name, and the clock in that name, 3200, has to arrive in the
  // board's tuning settings too.
  EXPECT_TRUE(Shows(u"DDR4-3200"));
  Save();
  EXPECT_EQ(platform::ReadSetupVariable()->tuning_mode, 2);
  const uefi::Bytes overclocking = *platform::OcmrSettings::kVariable.Read();
  EXPECT_EQ(overclocking[15], 1);
  EXPECT_EQ(overclocking[20], 0);
  EXPECT_EQ(board::TuningSettings::kVariable.ReadAs<board::TuningSettings>()->memory_clock, 3200);
}

TEST_F(DashboardPage, AMemoryProfileStateWithoutOptionsKeepsTheChoiceAsItWasBuilt) {
  EnterDashboard();
  GoTo(u"Disabled");
  Press(u'\r');
  ClickOn(u"Profile#1");
  ASSERT_TRUE(Shows(u"DDR4-3200"));

  auto* profiles = uefi::Locate<platform::DramProfileProtocol>();
  ASSERT_NE(profiles, nullptr);
  // The protocol's function is replaced until the end of the test, when the scoped value puts the
  // old one back. The plus sign turns the lambda into a plain function pointer, which is what the
  // field takes.
  const uefi::ScopedValue odd_state(
      profiles->GetState, +[]() -> uint8_t { return 4; });
  // The first F7 leaves the dashboard and the second shows it again, now with the odd state
  // reported. A choice that was built with its options keeps them.
  Press(SCAN_F7);
  Press(SCAN_F7);
  ASSERT_EQ(ShownPage(), Dashboard());
  EXPECT_TRUE(Shows(u"DDR4-3200")) << "the name stays";
  EXPECT_TRUE(Shows(u"Profile#1")) << "and so does the choice";

  // Built in that state, the choice has no options and cannot be opened.
  Press(SCAN_F7);
  // Entering setup anew builds the controls again, so the choice is looked up afresh below and not
  // kept from before.
  ReenterSetup();
  Press(SCAN_F7);
  ASSERT_EQ(ShownPage(), Dashboard());
  auto& choice = First<CDropDown>(WidgetTypeCode::DropDown);
  EXPECT_EQ(choice.GetState(), ControlState::Disabled);
  EXPECT_FALSE(Shows(u"Profile#1"));
  SaveScreenshot("dashboard_profile_unknown_state");
}

TEST_F(DashboardPage, SomeProcessorsSkipPowerSavingAndDefaultsDropTheChoices) {
  // The processor is set before setup is entered. With this one the mode after Tarn Optimal is
  // Normal again, which is why the third click must not meet Power Saving.
  sandbox::SetProcessorSignature(0x800F82);
  StoreTwelveOptions();
  EnterDashboard();
  ClickOn(u"Normal");
  ClickOn(u"Tarn Optimal");
  ClickOn(u"Normal");
  Drag(PlaceOf(u"Disk 3"), PlaceOf(u"Disk 0"));
  ClickOn(u"Default(F5)");
  ClickOn(u"Ok");
  EXPECT_TRUE(Shows(u"Normal"));
  // Leaving the dashboard is the moment when its choices are handed over. After the defaults
  // neither the mode nor the drag may come through, so the cached order starts with 0 and not with
  // 3.
  Press(SCAN_F7);
  EXPECT_EQ(GetTuningMode(), TuningMode::Normal);
  EXPECT_EQ(CachedOrder()[0], 0);
}

// The front page is reached only through setup here: leaving setup brings up a question, and Ok
// leads on to the buttons.
class FrontPage : public DashboardPage {
 protected:
  void EnterFrontPage() {
    EnterSetup();
    engine::front_end::LeaveCurrentPage();
    Settle();
    ClickOn(u"Ok");
    ASSERT_TRUE(Shows(u"Start"));
  }

  static Order StoredLayout() { return test::StoredOrder(kFPLayoutOrder); }
};

TEST_F(FrontPage, TheButtonsKeepTheOrderThatTheyAreGiven) {
  test::StoreOrder({7, 5, 6, 8, 9}, kFPLayoutOrder);
  EnterFrontPage();
  SaveScreenshot("front_page");
  EXPECT_EQ(Focused(), u"Shell");
  // The numbers stand for buttons: 7 is Shell, which comes first and has the focus, 5 is Enter
  // Setup and 9 is BBS Menu. Dropping 9 on 5 turns 7, 5, 6, 8, 9 into 7, 9, 5, 6, 8.
  Drag(PlaceOf(u"BBS Menu"), PlaceOf(u"Enter Setup"));
  ClickOn(u"Enter Setup");
  Save();
  EXPECT_THAT(StoredLayout(), ElementsAre(7, 9, 5, 6, 8));
}

class DamagedLayout : public FrontPage, public testing::WithParamInterface<Order> {};

// A damaged layout is replaced as a whole and not repaired, so even its valid numbers lose their
// places. Entering setup and saving is enough; the front page need not be opened.
TEST_P(DamagedLayout, GivesWayToTheUsualOrder) {
  test::StoreOrder(GetParam(), kFPLayoutOrder);
  EnterSetup();
  Save();
  EXPECT_THAT(StoredLayout(), ElementsAre(5, 6, 7, 8, 9));
}

// The three orders are too short, hold 7 twice in place of 5, and name the unknown 0 and 900.
INSTANTIATE_TEST_SUITE_P(FrontPage, DamagedLayout,
                         testing::Values(Order{7, 5}, Order{7, 7, 6, 8, 9},
                                         Order{0, 5, 6, 8, 900}));

TEST_F(FrontPage, TheOnScreenKeypadStaysFromTheQuestionOnToTheFrontPage) {
  board_switches += " keypad";
  EnterSetup();
  ASSERT_EQ(InitMousePointer(), EFI_SUCCESS);
  engine::front_end::LeaveCurrentPage();
  Settle();
  // The question about leaving already needs the pointer, so it is active before Ok is clicked and
  // stays so on the front page. Back in setup it has to be off again.
  EXPECT_TRUE(GetMousePointer()->active);
  ClickOn(u"Ok");
  ASSERT_TRUE(Shows(u"Start"));
  EXPECT_TRUE(GetMousePointer()->active);
  SaveScreenshot("front_page_keypad");
  ClickOn(u"Enter Setup");
  EXPECT_FALSE(GetMousePointer()->active);
}

TEST_F(FrontPage, TheShellAndAMenuEntryStartAndReturnAndContinueBoots) {
  int shells = 0;
  // The image stands in the firmware volume where the shell is looked for. It only counts its runs
  // and returns, so the front page comes back and the test can go on clicking.
  sandbox::AddFirmwareSection(platform::kShellFile, EFI_SECTION_PE32,
                              sandbox::MakeImage([&](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
                                ++shells;
                                return EFI_SUCCESS;
                              }));
  AddBootOption(1, Loader::Returns);
  EnterFrontPage();
  ClickOn(u"Shell");
  EXPECT_EQ(shells, 1);
  ClickOn(u"BBS Menu");
  SaveScreenshot("front_page_bbs");
  Press(u'\r');
  EXPECT_THAT(started, ElementsAre(1));
  // Continue goes through the boot order, which holds only option 1, so the same loader starts a
  // second time.
  ClickOn(u"Continue");
  EXPECT_THAT(started, ElementsAre(1, 1));
}

TEST_F(FrontPage, ItsButtonsEnterSetupAgainAndLeaveItToGoOnBooting) {
  EnterFrontPage();
  // The button's handler is called directly here, without a click.
  OnSetupButton();
  Settle();
  EXPECT_EQ(ShownPage(), AdvancedFrame());
  EXPECT_FALSE(Shows(u"Start"));

  engine::front_end::LeaveCurrentPage();
  Settle();
  ClickOn(u"Ok");
  ASSERT_TRUE(Shows(u"Start"));
  // The signal may have been installed before, so the test notes the count and waits for it to
  // rise.
  const size_t exits = sandbox::TimesInstalled(platform::SetupReturnedSignal);
  OnContinueButton();
  EXPECT_TRUE(sandbox::RunUntil(
      [&] { return sandbox::TimesInstalled(platform::SetupReturnedSignal) > exits; }));
}

TEST_F(FrontPage, TheBootPageWritesItsOrderOnLeavingAndSetupKeepsIt) {
  StoreTwelveOptions();
  EnterFrontPage();
  ClickOn(u"Boot");
  SaveScreenshot("front_page_boot");
  Drag(PlaceOf(u"Disk 2"), PlaceOf(u"Disk 0"));
  // Esc only asks. Cancel keeps the page and writes nothing; the order is stored once the page is
  // really left with Ok.
  Press(SCAN_ESC);
  ClickOn(u"Cancel");
  EXPECT_EQ(test::StoredOrder()[0], 0);
  ClickOn(u"Back");
  ClickOn(u"Ok");
  // Unlike a drag on the dashboard, this one does not leave the hidden Disk 1 in second place:
  // that would give 2, 1, 0, 3.
  const Order dragged = {2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  EXPECT_EQ(test::StoredOrder(), dragged);
  ClickOn(u"Enter Setup");
  // A save in setup must not put back the order that was read before the drag.
  Save();
  EXPECT_EQ(test::StoredOrder(), dragged);
}

TEST_F(FrontPage, TheBbsMenuOffersNoHiddenEntryGreysADisabledOneAndAsksBeforeItIsLeft) {
  AddBootOption(1, Loader::Returns);
  AddBootOption(2, Loader::Returns, /*active=*/false);
  // Attribute 9 is active and hidden at once, so the entry is left out because it is hidden and
  // not because it is disabled.
  test::StoreOption(u"Boot0003", {.description = u"Hidden disk", .attributes = 9});
  test::StoreOrder({1, 2, 3});
  EnterFrontPage();
  ClickOn(u"BBS Menu");
  SaveScreenshot("front_page_bbs_entries");
  EXPECT_TRUE(Shows(u"Disk 1 (1024MB) "));
  EXPECT_TRUE(Shows(u"Disk 2 (1024MB) "));
  EXPECT_FALSE(Shows(u"Hidden disk"));
  // The disabled entry is listed, but a click on it must not start its loader.
  ClickOn(u"Disk 2 (1024MB) ");
  EXPECT_TRUE(started.empty());

  Press(SCAN_ESC);
  EXPECT_TRUE(Shows(u"Save configuration and exit?"));
  ClickOn(u"Cancel");
  EXPECT_TRUE(Shows(u"Disk 1 (1024MB) "));
  ClickOn(u"Back");
  ClickOn(u"Ok");
  EXPECT_TRUE(Shows(u"Start"));
  EXPECT_FALSE(Shows(u"Disk 1 (1024MB) "));
}

TEST_F(FrontPage, TheBootPageListsTheStoredOrderEachTimeItIsOpened) {
  StoreTwelveOptions();
  EnterFrontPage();
  ClickOn(u"Boot");
  ClickOn(u"Back");
  ClickOn(u"Ok");
  ASSERT_TRUE(Shows(u"Start"));
  // As a save in setup would have stored it.
  test::StoreOrder({5, 4, 3, 2, 1, 0, 6, 7, 8, 9, 10, 11});
  ClickOn(u"Boot");
  // On the stored list 5, 4, 3, 2, 1, 0 this drag takes the last of the six to the front. A list
  // kept from the first opening would begin with 0, 1, 2 and end up in another order.
  Drag(PlaceOf(u"Disk 0"), PlaceOf(u"Disk 5"));
  Press(SCAN_ESC);
  ClickOn(u"Ok");
  EXPECT_EQ(test::StoredOrder(), (Order{0, 5, 4, 3, 2, 1, 6, 7, 8, 9, 10, 11}));
}

TEST_F(DashboardPage, TheTooltipOfAHeaderButtonStaysOffTheCardsTitles) {
  EnterDashboard();
  const gui::CView& tooltip = *gui::CDesktop::Instance().GetTooltip()->GetView();
  for (const char* language : {"en-US", "de-DE", "ru-RU", "ja-JP"}) {
    engine::SetCurrentLanguage(language);
    RefreshAllPageTexts();
    // The pointer first goes to an empty spot, so that the tooltip is brought up anew with the
    // text of the current language.
    PointAt({600, 400});
    PointAt({950, 32});
    ASSERT_TRUE(tooltip.IsVisible()) << language;
    const gui::Rect box = tooltip.GetRect();
    const gui::Rect text = tooltip.GetFirstChild()->GetRect();
    // A longer translation must not make the box reach down into the cards' titles, and the text
    // keeps at least one grid unit from the box's left and top edges.
    EXPECT_LT(box.bottom, gui::kHeaderHeight + gui::kPageMargin + gui::theme::Grid(2)) << language;
    EXPECT_GE(text.left - box.left, gui::theme::Grid(1));
    EXPECT_GE(text.top - box.top, gui::theme::Grid(1));
  }
}

TEST_F(DashboardPage, TheFocusIsFramedOnControlsWithoutASurface) {
  EnterDashboard();
  for (int step = 0; step < 3; ++step) {
    const gui::CView* focused = gui::CControl::NavigateFocus(gui::FocusTarget::Focused);
    ASSERT_NE(focused, nullptr);
    const gui::Rect place = focused->GetRect();
    // The probe is the middle of the control's top edge. A frame there has to be bright: the
    // lowest byte of the colour must exceed 0xC0.
    const gui::Color top_edge = ColorAt((place.left + place.right) / 2, place.top);
    EXPECT_GT(top_edge & 0xFF, 0xC0u) << "step " << step << " colour " << std::hex << top_edge;
    Press(SCAN_RIGHT);
  }
}

}  // namespace
}  // namespace gui
