// Saving, loading the defaults and user profiles, while one write or allocation after another
// fails.

#include "board/profiles/profile_driver.h"
#include "platform/board_services.h"
#include "platform/engine_variables.h"
#include "platform/setup_variable.h"
#include "sandbox/drive.h"
#include "sandbox/machine.h"
#include "sandbox/memory.h"
#include "sandbox/variables.h"
#include "tests/support/fail_in_turn.h"
#include "tests/support/load_options.h"
#include "tests/utilities/tools_fixture.h"
#include "uefi/global_variables.h"

namespace utilities {
namespace {

using test::FailEachCallInTurn;
using test::FailureScenario;
using test::Order;
using test::ShowsAnyOf;
using test::StoredOrder;
using test::StoreOption;
using test::StoreOrder;

constexpr std::u16string_view kSaveFailed = u"Some settings could not be saved.";
constexpr std::u16string_view kDefaultsNotLoaded = u"The defaults could not be loaded.";

/// The count of saves is kept by a member of the hook that follows a save, and that hook reports
/// nothing, so a save whose count could not be written still completes.
const std::vector<uefi::Variable> kSaveCount = {platform::kSetUpdateCount};

class Failures : public ToolsFixture {
 protected:
  /// F10 and Enter. Tells whether the save failed on screen.
  static bool Save() {
    Press(SCAN_F10);
    sandbox::Press(u'\r');
    if (sandbox::RunToEnd()) return false;
    return Shows(kSaveFailed);
  }

  static uint16_t StoredDelay() { return uefi::kTimeout.ReadAs<uint16_t>().value_or(0); }

  static bool Saved() { return sandbox::RequestedReset().has_value(); }

  void EnterSetupWithDelay(std::u16string_view seconds) {
    EnterSetup();
    OpenTab(u"Boot");
    Enter(u"POST Delay Time", seconds);
  }

  void OpenProfiles() {
    OpenTab(u"Tool");
    Open(u"Tarn User Profile");
  }

  /// Stores a profile with a delay of 8 on the stick and sets the delay to 5.
  void PrepareProfile() {
    EnterSetupWithDelay(u"8");
    uint64_t size = 0;
    void* data = nullptr;
    board::CodeProfile(platform::ProfileOperation::Save, &size, &data);
    stick.Put(u"eight.CMO", {static_cast<const uint8_t*>(data), size});
    Enter(u"POST Delay Time", u"5");
  }

  /// Opens the profiles, which lists the stick's files, and loads the profile from the list. Tells
  /// whether a failure was shown.
  bool LoadProfile() {
    OpenProfiles();
    if (Shows(u"Reading failed!")) return true;
    Press(u'\r');
    if (Shows(u"Reading failed!")) return true;
    Press(u'\r');
    if (!Shows(u"loaded successfully!"))
      return ShowsAnyOf({u"failed to read the profile.", u"damaged"});
    Press(u'\r');
    return false;
  }

  /// Leaves the profiles and saves. Tells whether a failure was shown.
  static bool LeaveAndSave() {
    Press(SCAN_ESC);
    Press(u'\r');
    return Save();
  }

  /// Fails each variable write in turn, then each file write, and then each buffer from the pool.
  static void FailEachWriteAndBufferInTurn(const FailureScenario& scenario) {
    for (const auto& [fault, calls] : {std::pair{&sandbox::variable_write_fault, "variable writes"},
                                       std::pair{&sandbox::file_write_fault, "file writes"},
                                       std::pair{&sandbox::pool_fault, "buffers"}}) {
      SCOPED_TRACE(calls);
      const size_t runs = FailEachCallInTurn(*fault, scenario).runs;
      // These acts write no file, but one that comes to is failed in turn as well.
      if (fault != &sandbox::file_write_fault) EXPECT_GT(runs, 0u);
    }
  }

  sandbox::Drive& stick = sandbox::Drive::AddUsbStick();
};

TEST_F(Failures, ASaveStoresEachVariableWhollyOrSaysThatItFailed) {
  const FailureScenario save = {
      .prepare = [&] { EnterSetupWithDelay(u"8"); },
      .act = Save,
      .completed = [] { return Saved() && StoredDelay() == 8; },
      .may_stay_old = kSaveCount,
  };
  FailEachWriteAndBufferInTurn(save);
}

TEST_F(Failures, LoadingTheDefaultsAndSavingThemGoesWhollyOrSaysThatItFailed) {
  const FailureScenario defaults = {
      .prepare =
          [&] {
            uefi::kTimeout.WriteAs(uint16_t{8});
            // The default orders are the stored ones turned round, so that loading copies them.
            StoreOrder({1, 2});
            StoreOrder({1, 2}, uefi::kDriverOrder);
            StoreOrder({2, 1}, platform::kDefaultBootOrder);
            StoreOrder({2, 1}, platform::kDefaultDriverOrder);
            for (const char16_t* name : {u"Boot0001", u"Boot0002", u"Driver0001", u"Driver0002"})
              StoreOption(name);
            EnterSetup();
          },
      .act =
          [] {
            Press(SCAN_F5);
            Press(u'\r');
            if (Shows(kDefaultsNotLoaded)) return true;
            return Save();
          },
      .completed =
          [] {
            return Saved() && StoredDelay() == 3 && StoredOrder() == Order{2, 1} &&
                   StoredOrder(uefi::kDriverOrder) == Order{2, 1};
          },
      .may_stay_old = kSaveCount,
  };
  FailEachWriteAndBufferInTurn(defaults);
}

TEST_F(Failures, AProfileLoadsAndSavesWhollyOrSaysThatItFailed) {
  const FailureScenario profile = {
      .prepare = [&] { PrepareProfile(); },
      .act = [&] { return LoadProfile() || LeaveAndSave(); },
      .completed = [] { return Saved() && StoredDelay() == 8; },
      .may_stay_old = kSaveCount,
  };
  FailEachWriteAndBufferInTurn(profile);
}

TEST_F(Failures, ASavedProfileIsWholeOrSaidToHaveFailed) {
  stick.Put(u"old.CMO", uefi::Bytes(40, 0x0F));
  uefi::Bytes saved;
  const FailureScenario profile = {
      .prepare =
          [&] {
            EnterSetup();
            OpenProfiles();
          },
      .act =
          [&] {
            Press(SCAN_F2);
            Type(u"old\r");
            if (Shows(u"overwrite")) Press(u'\r');
            const bool failed = Shows(u"failed to save the profile.");
            Press(u'\r');
            uint64_t size = 0;
            void* data = nullptr;
            board::CodeProfile(platform::ProfileOperation::Save, &size, &data);
            saved = uefi::ToBytes({static_cast<const uint8_t*>(data), size});
            const auto file = stick.Get(u"old.CMO");
            EXPECT_TRUE(file == uefi::Bytes(40, 0x0F) || file == saved)
                << "the old profile is partly overwritten";
            return failed;
          },
      .completed = [&] { return stick.Get(u"old.CMO") == saved; },
  };
  for (sandbox::Fault* fault : {&sandbox::file_write_fault, &sandbox::pool_fault}) {
    SCOPED_TRACE(fault == &sandbox::pool_fault ? "buffers" : "file writes");
    EXPECT_GT(FailEachCallInTurn(*fault, profile).runs, 0u);
  }
}

TEST_F(Failures, EnteringSetupAndSavingStoresWhatWasStoredOrSaysThatItFailed) {
  const FailureScenario entry = {
      .prepare =
          [&] {
            uefi::kTimeout.WriteAs(uint16_t{8});
            StartPost();
            platform::SetupVariable setup = platform::ReadSetupVariable().value();
            setup.tuning_mode = 3;
            platform::SetupVariable::kVariable.WriteAs(setup);
          },
      .act =
          [] {
            sandbox::QueueKey(SCAN_DELETE);
            // Setup that cannot be built does not open, and with nothing to boot it opens again.
            EXPECT_TRUE(sandbox::RunUntil(IsInSetup));
            Settle();
            return Save();
          },
      .completed =
          [] {
            return Saved() && StoredDelay() == 8 &&
                   platform::ReadSetupVariable().value().tuning_mode == 3;
          },
      .may_stay_old = kSaveCount,
  };
  EXPECT_GT(FailEachCallInTurn(sandbox::pool_fault, entry).runs, 0u);
}

}  // namespace
}  // namespace utilities
