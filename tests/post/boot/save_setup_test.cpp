/*
 * These tests edit the cached boot and driver orders as setup would, save them, and compare the
 * stored variables with what was chosen. Options are first written as variables, then the engine
 * is started and the options are loaded before a setup run begins, because the caches are filled
 * from what is stored at that point. Checks on the cache show an edit in progress, while checks on
 * the stored order show what a save has kept. Where a result has to outlast a reset, the steps run
 * in separate boots that share only the variables. The last tests repeat a save with one write or
 * one allocation failing each time.
 */
#include "post/boot/save_setup.h"

#include <gmock/gmock.h>

#include "engine/defaults.h"
#include "engine/engine_state.h"
#include "engine/exit_actions.h"
#include "engine/hii_strings.h"
#include "engine/ifr/accessors.h"
#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "platform/board_services.h"
#include "platform/boot_manager.h"
#include "platform/engine_variables.h"
#include "platform/setup_variable.h"
#include "post/boot/launcher.h"
#include "post/boot/option_deletion.h"
#include "post/boot/order_editing.h"
#include "post/post_manager.h"
#include "sandbox/drive.h"
#include "sandbox/handles.h"
#include "sandbox/images.h"
#include "sandbox/memory.h"
#include "sandbox/variables.h"
#include "strings/board.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fail_in_turn.h"
#include "tests/support/form_driver.h"
#include "tests/support/load_options.h"
#include "tests/support/own_boot.h"

namespace post {
namespace {

using namespace test;
namespace var = engine::var;
using ::testing::ElementsAre;

// Marks a disabled position. In a cached order it fills the cells after the last active option,
// and it is also the value of the "Disabled" choice.
constexpr uint16_t kOff = 0xFFFF;

// Collects the texts given to the message box; the hook that EnterSetup installs appends to it.
std::vector<std::u16string> messages;

/// Four boot options that all start, of which the last is disabled, and two driver options.
void StoreOptions() {
  sandbox::Drive& disk = sandbox::Drive::AddDisk();
  // Every option's path names only the disk, so the image has to lie under the default boot file
  // name for the options to start.
  disk.Put(kDefaultBootFile,
           sandbox::MakeImage([](EFI_HANDLE, EFI_SYSTEM_TABLE*) { return EFI_SUCCESS; }));
  StoreOption(u"Boot0001", {.description = u"One", .path = disk.path()});
  // The lower-case name is deliberate: variable names are case-sensitive, and later checks read
  // the option under this same spelling, so a save has to update this variable.
  StoreOption(u"boot0002", {.description = u"Two", .path = disk.path()});
  StoreOption(u"Boot0003", {.description = u"Three", .path = disk.path()});
  // Without the active bit the option shows up in the cached order as kOff, not as 4.
  StoreOption(u"Boot0004", {.description = u"Four", .attributes = 0, .path = disk.path()});
  StoreOption(u"Driver0001");
  StoreOption(u"Driver0002");
}

// The hook answers with success at once, so a deletion reports its text without waiting for
// anyone.
void EnterSetup() {
  StartEngine();
  LoadBootOptions();
  BeginSetupRun();
  PostManager.PostMessageBox = [](const char16_t*, const char16_t* text, auto, uint8_t*) {
    messages.emplace_back(text);
    return EFI_SUCCESS;
  };
}

// An order is an array of 16-bit cells, so position 3 is written at byte 6. A failed assertion
// leaves only this helper, and the test goes on.
void Choose(engine::VariableIndex order, size_t position, uint16_t value) {
  ASSERT_EQ(engine::WriteControlNumber(order, 2 * position, value), EFI_SUCCESS);
}

// Reads the order being edited; StoredOrder reads the one that a save has written.
Order CachedOrder() { return uefi::ReadArray<uint16_t>(engine::CachedVariable(var::kBootOrder)); }

TEST(OrderEditing, OneChoiceGivesAWholeNewOrder) {
  // Each case starts from 1, 2, 3 and two disabled cells. A chosen number that is already listed
  // changes places with the cell's old value, then gaps close: 1 at position 3 gives off, 2, 3, 1
  // and so 2, 3, 1. A number not listed, such as 9, simply replaces the cell.
  const struct {
    size_t position;
    uint16_t value;
    Order expected;
  } kCases[] = {
      {1, 2, {1, 2, 3, kOff, kOff}}, {1, kOff, {1, 3, kOff, kOff, kOff}},
      {3, 1, {2, 3, 1, kOff, kOff}}, {0, 3, {3, 2, 1, kOff, kOff}},
      {4, 9, {1, 2, 3, 9, kOff}},    {0, 9, {9, 2, 3, kOff, kOff}},
  };
  for (const auto& [position, value, expected] : kCases) {
    Order cells = {1, 2, 3, kOff, kOff};
    ChangeOrderCell(cells, position, value, kOff);
    EXPECT_EQ(cells, expected) << value << " at " << position;
  }
}

TEST(OrderEditing, APositionOffersEveryOptionAndDisabled) {
  StoreOptions();
  EnterSetup();
  engine::ControlInfo first = ControlWithPrompt(board::str::BootOptionNumber);
  // Both copies begin as the same control, so the only difference between the two builds is the
  // position.
  engine::ControlInfo second = first;
  BuildBootOrderOneOf(first, 0);
  BuildBootOrderOneOf(second, 1);

  std::vector<std::pair<std::u16string, uint64_t>> offered;
  const engine::ControlOptions options = engine::GetControlOptions(first);
  // Three letters are enough to tell the five texts apart.
  for (const auto& [text, value] : options.options)
    offered.emplace_back(engine::HiiText(first.handle, text).substr(0, 3), value);
  using ::testing::Pair;
  // The disabled fourth option is offered under its own number, which is how it can be enabled
  // again.
  EXPECT_THAT(offered, ElementsAre(Pair(u"One", 1), Pair(u"Two", 2), Pair(u"Thr", 3),
                                   Pair(u"Fou", 4), Pair(u"Dis", kOff)));
  // Both positions share one string for an option, so a second build adds no new text for it.
  EXPECT_EQ(engine::GetControlOptions(second).options[0].text, options.options[0].text);
  // Four cells take up bytes 0 to 7, so offset 8 lies just past the order and the change is
  // refused.
  EXPECT_FALSE(ComposeBootOrderChange(2 * 4, 1));
  EXPECT_EQ(engine::WriteControlNumber(var::kBootOrder, 2 * 4, uint16_t{1}), EFI_INVALID_PARAMETER);
  EXPECT_EQ(CachedOrder(), (Order{1, 2, 3, kOff}));
}

TEST(SaveSetup, ReorderedDisabledAndDeletedOptionsStaySoAfterAReset) {
  StoreOptions();
  InOwnBoot([] {
    EnterSetup();
    EXPECT_EQ(CachedOrder(), (Order{1, 2, 3, kOff}));
    // The order goes from 1, 2, 3, off to 1, 2, 3, 4, then to 4, 2, 3, 1, and with position 1
    // disabled to 4, 3, 1, off. Deleting option 3 leaves 4 and 1 active.
    Choose(var::kBootOrder, 3, 4);
    Choose(var::kBootOrder, 0, 4);
    Choose(var::kBootOrder, 1, kOff);
    DeleteBootOption(3);
    // No such option exists, and the two messages expected below show that nothing is reported for
    // it.
    DeleteBootOption(0x99);
    DeleteDriverOption(1);
    Choose(var::kDriverOrder, 0, kOff);
    EXPECT_THAT(messages,
                ElementsAre(u"Boot Option Deleted Successfully", u"Driver Deleted Successfully"));

    EXPECT_EQ(SaveAllSetupVariables(), EFI_SUCCESS);
    EXPECT_EQ(sandbox::TimesInstalled(platform::LegacyOrderChangedSignal), 1u);
    EXPECT_EQ(sandbox::TimesInstalled(platform::ChangesSavedSignal), 1u);
    EXPECT_EQ(*platform::kSetUpdateCount.ReadAs<uint32_t>(), 1u);
  });
  // The second boot starts from the stored variables, so it sees only what the save wrote.
  InOwnBoot([] {
    EnterSetup();
    // The disabled option 2 stays in the stored order, behind the active ones, and only the cached
    // order shows it as off.
    EXPECT_EQ(StoredOrder(), (Order{4, 1, 2}));
    EXPECT_EQ(CachedOrder(), (Order{4, 1, kOff}));
    EXPECT_EQ(StoredAttributes(u"boot0002"), 0);
    // A deleted option has no variable left, which reads as -1; a disabled one keeps its variable
    // with attributes 0.
    EXPECT_EQ(StoredAttributes(u"Boot0003"), -1);
    EXPECT_EQ(StoredAttributes(u"Boot0004"), 1);
    EXPECT_EQ(StoredOrder(uefi::kDriverOrder), Order{2});
    EXPECT_EQ(StoredAttributes(u"Driver0002"), 0);
  });
}

TEST(SaveSetup, DiscardingTheChangesBringsDeletedOptionsBack) {
  StoreOptions();
  EnterSetup();
  DeleteBootOption(4);
  DeleteBootOption(1);
  // Each deletion also takes a cell away, so four cells become two.
  EXPECT_EQ(CachedOrder(), (Order{2, 3}));

  engine::LoadPreviousValues();
  EXPECT_EQ(CachedOrder(), (Order{1, 2, 3, kOff}));
  // The list of options has to come back along with the order, or the restored numbers would lead
  // to nothing.
  EXPECT_EQ(BootOptions.at(0).number, 1);
  EXPECT_EQ(SaveAllSetupVariables(), EFI_SUCCESS);
  EXPECT_EQ(StoredOrder(), (Order{1, 2, 3, 4}));
  EXPECT_EQ(StoredAttributes(u"Boot0001"), 1);
}

TEST(SaveSetup, ARefusalAndADriversFailureAreReportedButOnlyForAChange) {
  FormDriver driver;
  driver.PublishForm([&](auto& forms) {
    // The form refuses values above 20 when it is submitted, so 21 can be written to the cache but
    // not saved.
    forms.Numeric(driver.buffer[&Settings::speed], 1).NoSubmitIf(uefi::forms::This() > 20, 2);
  });
  EnterSetup();
  const engine::VariableIndex store = *engine::FindVariable(driver.kBufferName, driver.guid());
  driver.route_status = EFI_ABORTED;
  // The driver would fail, but with nothing changed it is not asked, so the save succeeds.
  EXPECT_EQ(SaveAllSetupVariables(), EFI_SUCCESS);

  Choose(store, 0, 21);
  sandbox::VariableWrites().clear();
  // The refusal comes before the first write, so no other variable is saved either.
  EXPECT_EQ(SaveAllSetupVariables(), EFI_ABORTED);
  EXPECT_TRUE(sandbox::VariableWrites().empty());

  Choose(store, 0, 20);
  // The value 20 passes the form's check and reaches the driver, whose EFI_ABORTED is reported as
  // EFI_DEVICE_ERROR.
  EXPECT_EQ(SaveAllSetupVariables(), EFI_DEVICE_ERROR);
}

TEST(SaveSetup, AHiddenOptionKeepsItsActiveBit) {
  StoreOption(u"Boot0001", {.attributes = BootOptionRecord::kActive | BootOptionRecord::kHidden});
  EnterSetup();
  Choose(var::kBootOrder, 0, kOff);
  EXPECT_EQ(SaveAllSetupVariables(), EFI_SUCCESS);
  // The active bit 1 and the hidden bit 8 make 9: disabling the position does not clear the active
  // bit of a hidden option.
  EXPECT_EQ(StoredAttributes(u"Boot0001"), 9);
  EXPECT_EQ(StoredOrder(), Order{kOff});
}

TEST(SaveSetup, WhicheverWriteFailsSuccessMeansThatNothingWasLostAndTheMachineBoots) {
  StoreOptions();
  // One entry into setup comes before the snapshot, so that whatever it writes is already part of
  // the starting state.
  InOwnBoot(EnterSetup);
  const std::vector<sandbox::StoredVariable> before = sandbox::Variables();
  // Carries the result out of the inner boot, as variables are what the boots share.
  constexpr uefi::Variable kOutcome{u"Outcome", platform::kSetupGuid};
  enum Outcome : uint8_t { NoFault, Succeeded, Failed };

  size_t counts[3] = {};
  // Fails the first write, then the second, and so on, until a save finishes before its nth write
  // and the fault never strikes.
  for (size_t n = 1; counts[NoFault] == 0; ++n) {
    SCOPED_TRACE(n);
    sandbox::Variables() = before;
    InOwnBoot([&] {
      EnterSetup();
      Choose(var::kBootOrder, 0, 3);
      Choose(var::kBootOrder, 1, kOff);
      DeleteBootOption(4);
      Choose(var::kDriverOrder, 0, 2);
      engine::WriteControlNumber<uint16_t>(var::kPostTimeout, 0, 7);
      engine::WriteControlNumber<uint8_t>(var::kSetup,
                                          offsetof(platform::SetupVariable, tuning_mode), 3);

      // The fault is set just before the save, so n counts only the save's own writes. It is
      // cleared before the outcome is written, or that write could be the one to fail.
      sandbox::variable_write_fault.FailNth(n);
      const bool failed = EFI_ERROR(SaveAllSetupVariables());
      const bool struck = sandbox::variable_write_fault.struck();
      sandbox::variable_write_fault.Clear();
      // From 1, 2, 3, off the choices give 3, 2, 1 and then 3, 1; the disabled 2 is stored last,
      // and option 4 is gone.
      const bool complete = StoredOrder() == Order{3, 1, 2} && StoredAttributes(u"boot0002") == 0 &&
                            StoredAttributes(u"Boot0004") == -1 &&
                            StoredOrder(uefi::kDriverOrder) == Order{2, 1} &&
                            *uefi::kTimeout.ReadAs<uint16_t>() == 7 &&
                            platform::ReadSetupVariable()->tuning_mode == 3;
      EXPECT_EQ(failed, !complete);
      kOutcome.WriteAs(!struck ? NoFault : failed ? Failed : Succeeded);
    });
    // A missing outcome counts as NoFault, which also ends the loop.
    ++counts[kOutcome.ReadAs<Outcome>().value_or(NoFault)];
    InOwnBoot([] {
      StartEngine();
      LoadBootOptions();
      // After each fault a new boot must still find its first option active and able to start.
      const uint16_t first = StoredOrder().at(0);
      EXPECT_TRUE(FindBootOption(first)->IsActive());
      EXPECT_EQ(LaunchBootOptionByNumber(first), EFI_SUCCESS);
    });
  }
  // Exactly six writes make the save fail when they do; a change to what the save writes may
  // change this number.
  EXPECT_EQ(counts[Failed], 6u);
  EXPECT_GT(counts[Succeeded], 0u);
}

TEST(SaveSetup, WhicheverBufferCannotBeHadEachVariableEndsWhollyOldOrNew) {
  StoreOptions();
  EnterSetup();
  Choose(var::kBootOrder, 0, 3);
  Choose(var::kBootOrder, 1, kOff);
  DeleteBootOption(4);
  engine::WriteControlNumber<uint16_t>(var::kPostTimeout, 0, 7);
  const FailureScenario save = {
      .prepare = [] {},
      .act = [] { return EFI_ERROR(SaveAllSetupVariables()); },
      .completed =
          [] {
            return StoredOrder() == Order{3, 1, 2} && StoredAttributes(u"Boot0004") == -1 &&
                   *uefi::kTimeout.ReadAs<uint16_t>() == 7;
          },
  };
  // At least one run must have happened, or the test would have proved nothing.
  EXPECT_GT(FailEachCallInTurn(sandbox::pool_fault, save).runs, 0u);
}

TEST(SaveSetup, WhicheverBufferCannotBeHadTheDefaultsAreStoredWhollyOrNotAtAll) {
  // Stored first so that the default can be recognised later as any value other than 7.
  uefi::kTimeout.WriteAs(uint16_t{7});
  StoreOptions();
  StoreOrder({2, 1, 3, 4}, platform::kDefaultBootOrder);
  StoreOrder({2, 1}, platform::kDefaultDriverOrder);
  EnterSetup();
  const FailureScenario defaults = {
      .prepare = [] {},
      .act =
          [] {
            // Copies taken before the build show that a failed build leaves both caches as they
            // were.
            const engine::VariableCache standard = engine::StandardDefaults;
            const engine::VariableCache manufacturing = engine::ManufacturingDefaults;
            if (EFI_ERROR(engine::BuildDefaultsCaches())) {
              EXPECT_EQ(engine::StandardDefaults, standard) << "the defaults are partly built";
              EXPECT_EQ(engine::ManufacturingDefaults, manufacturing);
              return true;
            }
            if (EFI_ERROR(engine::LoadDefaultsIntoPages(engine::StandardDefaults, nullptr)))
              return true;
            return EFI_ERROR(SaveAllSetupVariables());
          },
      .completed =
          [] {
            // An unreadable time-out counts as 7, and so as not completed.
            return uefi::kTimeout.ReadAs<uint16_t>().value_or(7) != 7 &&
                   StoredOrder() == Order{2, 1, 3, 4} &&
                   StoredOrder(uefi::kDriverOrder) == Order{2, 1};
          },
  };
  EXPECT_GT(FailEachCallInTurn(sandbox::pool_fault, defaults).runs, 0u);
  // A want of room that outlasts the copy of a changed value also takes the reading of its store.
  EXPECT_GT(FailEachCallInTurn(sandbox::pool_fault, defaults, 2).runs, 0u);
}

}  // namespace
}  // namespace post
