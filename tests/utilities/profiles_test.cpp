#include "board/profiles/profile_driver.h"
#include "engine/front_end.h"
#include "gui/pages/tree/show_page.h"
#include "sandbox/hardware.h"
#include "tests/utilities/tools_fixture.h"
#include "uefi/format.h"

namespace utilities {
namespace {

using platform::ProfileOperation;
using platform::ProfileResult;

class Profiles : public ToolsFixture {
 protected:
  void OpenProfiles() {
    OpenTab(u"Tool");
    Open(u"Tarn User Profile");
  }

  static void Leave() {
    Press(SCAN_ESC);
    Acknowledge(u"Do you want to exit Tarn User Profile?");
  }

  static void SaveAs(const std::u16string& name, uint32_t shift = 0) {
    Press({SCAN_F2, shift});
    Type(name + u'\r');
  }

  /// Opens the page as another driver would, with a codec of its own.
  static void Launch(platform::ProfileCodec codec) {
    gui::ShownPage()->data.on_cancel = [codec] { engine::front_end::LaunchUserProfileTool(codec); };
    Press(SCAN_ESC);
  }

  sandbox::Drive& disk = sandbox::Drive::AddDisk();
  sandbox::Drive& stick = sandbox::Drive::AddUsbStick();
};

TEST_F(Profiles, ALoadedProfileBringsAValueBackAndADamagedOneChangesNothing) {
  EnterSetup();
  OpenProfiles();
  SaveAs(u"twenty_characters_xyz");
  Acknowledge(u"BIOS settings saved: fs1:\\twenty_characters_xy.CMO");
  Leave();
  uefi::Bytes damaged = stick.Get(u"twenty_characters_xy.CMO").value();
  damaged[damaged.size() / 2] ^= 1;
  stick.Put(u"damaged.cmo", damaged);
  stick.MakeFolder(u"Work");

  for (const bool sound : {false, true}) {
    OpenTab(u"Boot");
    Enter(u"POST Delay Time", u"8");
    OpenProfiles();
    SaveScreenshot("profiles");
    if (sound) Press(SCAN_DOWN);
    Press(u'\r');
    Acknowledge(u"Do you want to load the BIOS settings?");
    Acknowledge(sound ? u"loaded successfully!" : u"(File has been damaged)");
    Leave();
    OpenTab(u"Boot");
    EXPECT_EQ(Row(u"POST Delay Time"), sound ? u"POST Delay Time|3" : u"POST Delay Time|8");
  }
}

TEST_F(Profiles, TheBoardRefusesAProfileOfAnotherProcessorAndOneThatIsCutShort) {
  EnterSetup();
  uint64_t size = 0;
  void* data = nullptr;
  board::CodeProfile(ProfileOperation::Save, &size, &data);
  for (uint64_t cut : {uint64_t{0}, uint64_t{31}, size - 1})
    EXPECT_EQ(board::CodeProfile(ProfileOperation::Load, &cut, &data), ProfileResult::Damaged);
  sandbox::CpuidLeaves()[1].eax ^= 1 << 20;
  EXPECT_EQ(board::CodeProfile(ProfileOperation::Load, &size, &data),
            ProfileResult::OtherProcessorFamily);
}

TEST_F(Profiles, TheExportIsUtf16WithAMarkAndItsFailureIsShown) {
  EnterSetup();
  OpenProfiles();
  SaveAs(u"a", EFI_RIGHT_CONTROL_PRESSED);
  Acknowledge(u"fs1:\\a_setting.txt");
  const std::u16string text = uefi::WideTextIn(stick.Get(u"a_setting.txt").value());
  EXPECT_TRUE(text.starts_with(u"\uFEFF[20") && text.ends_with(u"]\r\n"));
  EXPECT_NE(text.find(u"\r\nPOST Delay Time [3]\r\n"), text.npos);

  stick.capacity = 2 * text.size() + 10;
  SaveAs(u"b", EFI_LEFT_CONTROL_PRESSED);
  Acknowledge(u"failed to save the profile.");
  SaveAs(u"..\\c");
  Acknowledge(u"failed to save the profile.");
  EXPECT_EQ(stick.Files().size(), 1u);
}

TEST_F(Profiles, ACodecThatGivesNothingLeavesTheOldFile) {
  stick.Put(u"a.CMO", uefi::Bytes{1, 2});
  EnterSetup();
  Launch([](ProfileOperation, uint64_t*, void**) { return ProfileResult::Done; });
  SaveAs(u"a");
  Acknowledge(u"failed to save the profile.");
  EXPECT_EQ(stick.Get(u"a.CMO"), (uefi::Bytes{1, 2}));
}

TEST_F(Profiles, TheBrowserReachesEveryRowButNoFolderBeyondItsLongestPath) {
  const std::u16string name(200, u'n');
  stick.MakeFolder(name + u'\\' + name);
  for (size_t i = 1; i <= 300; ++i) stick.Put(uefi::Format(u"p%03d.CMO", i), uefi::Bytes(i));
  EnterSetup();
  static uint64_t loaded_size;
  Launch([](ProfileOperation, uint64_t* size, void**) {
    loaded_size = *size;
    return static_cast<ProfileResult>(-9);
  });
  Press(u'\r');
  Press(SCAN_END);
  Press(u'\r');
  EXPECT_THAT(Texts(), testing::Contains(u"File Path: fs1:\\" + name + u'\\'));
  Press(SCAN_HOME);
  Press(u'\r');
  Press(SCAN_END);
  Type(u"\r\r");
  EXPECT_TRUE(Says(u"(Unknow error)"));
  EXPECT_EQ(loaded_size, 300u);
}

TEST_F(Profiles, InternalDrivesAloneDoNotOpenThePage) {
  stick.Unplug();
  EnterSetup();
  OpenProfiles();
  Acknowledge(u"Unable to launch Tarn User Profile");
  EXPECT_EQ(Focused(), u"Tarn User Profile");
}

}  // namespace
}  // namespace utilities
