// Saving, loading the defaults and user profiles, while one write or allocation after another
// fails.

#include "board/profiles/profile_driver.h"
#include "engine/driver/variable_buffer.h"
#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "post/boot/save_setup.h"
#include "sandbox/machine.h"
#include "sandbox/memory.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fail_in_turn.h"
#include "tests/utilities/tools_fixture.h"
#include "uefi/global_variables.h"
#include "utilities/files/volumes.h"

namespace utilities {
namespace {

using test::FailEachCallInTurn;
using test::FailureScenario;
using test::ShowsAnyOf;

constexpr std::u16string_view kSaveFailed = u"Some settings could not be saved.";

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

  /// Stores a profile with a delay of 8 on the stick, sets the delay to 5 and opens the profiles.
  void PrepareProfile() {
    EnterSetupWithDelay(u"8");
    uint64_t size = 0;
    void* data = nullptr;
    board::CodeProfile(platform::ProfileOperation::Save, &size, &data);
    stick.Put(u"eight.CMO", {static_cast<const uint8_t*>(data), size});
    Enter(u"POST Delay Time", u"5");
    OpenProfiles();
  }

  /// Loads the profile from the list of files. Tells whether a failure was shown.
  static bool LoadProfile() {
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

  sandbox::Drive& stick = sandbox::Drive::AddUsbStick();
};

TEST_F(Failures, ASaveStoresEachVariableWhollyOrSaysThatItFailed) {
  const FailureScenario save = {
      .prepare = [&] { EnterSetupWithDelay(u"8"); },
      .act = Save,
      .completed = [] { return Saved() && StoredDelay() == 8; },
  };
  EXPECT_GT(FailEachCallInTurn(sandbox::variable_write_fault, save).runs, 0u);
}

TEST_F(Failures, LoadingTheDefaultsAndSavingThemGoesWhollyOrSaysThatItFailed) {
  const FailureScenario defaults = {
      .prepare =
          [&] {
            uefi::kTimeout.WriteAs(uint16_t{8});
            EnterSetup();
          },
      .act =
          [] {
            Press(SCAN_F5);
            Press(u'\r');
            return Save();
          },
      .completed = [] { return Saved() && StoredDelay() == 3; },
  };
  EXPECT_GT(FailEachCallInTurn(sandbox::variable_write_fault, defaults).runs, 0u);
}

TEST_F(Failures, AProfileLoadsAndSavesWhollyOrSaysThatItFailed) {
  const FailureScenario profile = {
      .prepare = [&] { PrepareProfile(); },
      .act = [] { return LoadProfile() || LeaveAndSave(); },
      .completed = [] { return Saved() && StoredDelay() == 8; },
  };
  EXPECT_GT(FailEachCallInTurn(sandbox::variable_write_fault, profile).runs, 0u);
}

// The same load and the save after it through the code that the profile page calls, without
// entering setup through the screens for each run: every buffer that they take, the file's among
// them, cannot be had in turn.
TEST(ProfileFailures, WhicheverBufferALoadAndSaveCannotHaveEachVariableEndsWhollyOldOrNew) {
  sandbox::Drive& stick = sandbox::Drive::AddUsbStick();
  test::StartEngine();
  test::BeginSetupRun();
  ASSERT_EQ(engine::InstallVariableBufferProtocol(), EFI_SUCCESS);
  ASSERT_EQ(engine::WriteControlNumber<uint16_t>(engine::var::kPostTimeout, 0, 8), EFI_SUCCESS);
  uint64_t size = 0;
  void* data = nullptr;
  board::CodeProfile(platform::ProfileOperation::Save, &size, &data);
  stick.Put(u"eight.CMO", {static_cast<const uint8_t*>(data), size});
  ASSERT_EQ(engine::WriteControlNumber<uint16_t>(engine::var::kPostTimeout, 0, 5), EFI_SUCCESS);

  const FailureScenario profile = {
      .prepare = [] {},
      .act =
          [] {
            const VolumeList volumes = RefreshVolumeList();
            const std::vector<Volume> usb = UsbVolumes(volumes);
            if (usb.empty()) return true;
            const auto file = OpenVolumeFile(volumes, usb.front().name + u"eight.CMO");
            if (!file) return true;
            const auto bytes = ReadWholeFile(*file);
            if (!bytes) return true;
            uint64_t size = bytes->size();
            void* data = bytes->data();
            const auto result = board::CodeProfile(platform::ProfileOperation::Load, &size, &data);
            return result != platform::ProfileResult::Done ||
                   EFI_ERROR(post::SaveAllSetupVariables());
          },
      .completed = [] { return uefi::kTimeout.ReadAs<uint16_t>().value_or(0) == 8; },
  };
  EXPECT_GT(FailEachCallInTurn(sandbox::pool_fault, profile).runs, 0u);
}

}  // namespace
}  // namespace utilities
