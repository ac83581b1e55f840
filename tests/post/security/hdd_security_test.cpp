#include "post/security/hdd_security.h"

#include <gtest/gtest.h>

#include "board/security/drive_lock.h"
#include "engine/hii_strings.h"
#include "engine/variable_cache.h"
#include "sandbox/handles.h"
#include "sandbox/keyboard.h"
#include "sandbox/machine.h"
#include "sandbox/run.h"
#include "tests/support/own_boot.h"
#include "tests/support/post_fixture.h"
#include "tests/support/sata_disk.h"
#include "uefi/handle.h"
#include "uefi/protocol/simple_text_input.h"

namespace post {
namespace {

using platform::HddPasswordType;
using platform::IDESecDev;
using sandbox::Type;
using test::SataDisk;

/// The user password's question on the drive-security page.
engine::ControlInfo UserPasswordControl() {
  static constexpr uint8_t kPassword[] = {
      0x08, 17, 0, 0, 0, 0, 1, 0, 1, 0, offsetof(IDESecDev, user_password), 0, 0, 0, 0, 32, 0};
  engine::ControlInfo control;
  control.variable = engine::var::kDriveSecurity;
  control.opcode = engine::Opcode::First(kPassword);
  return control;
}

IDESecDev StatusOfFirstDrive() {
  IDESecDev page{};
  GetHddSecurityStatus(page, 0);
  return page;
}

/// A machine whose disks on ports 2 and 3 were given passwords in an earlier boot.
class LockedDrive : public test::PostFixture {
  void SetUp() override {
    test::InOwnBoot([this] {
      SataDisk::Add(2);
      SataDisk::Add(3);
      ConnectConsoles();
      EXPECT_TRUE(SetHddPassword(0, u"user", HddPasswordType::User));
      EXPECT_TRUE(SetHddPassword(0, u"master", HddPasswordType::Master));
      EXPECT_TRUE(SetHddPassword(1, u"other", HddPasswordType::User));
    });
    disk = &SataDisk::Add(2, "Vault 500");
  }

 protected:
  void PowerOn() {
    sandbox::Start([this] { ConnectConsoles(); });
    ASSERT_TRUE(sandbox::RunUntil([this] { return screen.Shows(u"Enter User password:"); }));
  }

  SataDisk* disk = nullptr;
};

TEST_F(LockedDrive, TheUserPasswordUnlocksAndConnectsIt) {
  EFI_HANDLE connected = nullptr;
  sandbox::on_connect_controller = [&](EFI_HANDLE controller) {
    if (disk->IsReadable()) connected = controller;
    return EFI_SUCCESS;
  };
  PowerOn();
  EXPECT_TRUE(screen.Shows(u"P2:Vault 500"));
  EXPECT_FALSE(disk->IsReadable());
  Type(u"UsEr\r");
  ASSERT_TRUE(sandbox::RunToEnd());

  EXPECT_EQ(connected, disk->handle);
  EXPECT_TRUE(uefi::HasProtocol(disk->handle, platform::HddSecurityReadyProtocol));
  EXPECT_EQ(IDESecDev::kVariable.ReadAs<IDESecDev>()->drive_count, 1);
  EXPECT_FALSE(StatusOfFirstDrive().cannot_change);
}

TEST_F(LockedDrive, ThreeUserTriesLeaveTwoForTheMasterPassword) {
  PowerOn();
  Type(u"a\r\rb\r\rc\r\r");
  EXPECT_TRUE(screen.Shows(u"Enter Master password:"));
  EXPECT_FALSE(screen.Shows(u"Press ESC"));
  Type(u"user\r\rmaster\r");
  ASSERT_TRUE(sandbox::RunToEnd());
  EXPECT_TRUE(disk->IsReadable());
  EXPECT_TRUE(StatusOfFirstDrive().cannot_change);
}

TEST_F(LockedDrive, EscapeLeavesFiveMasterTriesAfterWhichPostGoesOn) {
  PowerOn();
  sandbox::Press(SCAN_ESC);
  Type(u"a\r\rb\r\rc\r\rd\r\re\r");
  EXPECT_TRUE(screen.Shows(u"Invalid Password. HDD is Locked"));
  Type(u"\r");
  ASSERT_TRUE(sandbox::RunToEnd());

  EXPECT_FALSE(disk->IsReadable());
  EXPECT_EQ(sandbox::ReportedStatusCodes().back().value, 0x03051004u);
  EXPECT_EQ(SetHddPasswordFromControl(UserPasswordControl(), u"new"), EFI_DEVICE_ERROR);
}

TEST_F(LockedDrive, ADriveThatTakesNoMoreTriesAsksForAPowerCycle) {
  PowerOn();
  platform::HddDeviceRecord& drive = *GetHddDeviceRecord(0);
  for (int i = 0; i < 4; ++i) UnlockHddWithPassword(u"wrong", drive, HddPasswordType::User);
  Type(u"a\r\r");
  EXPECT_TRUE(screen.Shows(u"Power-off the system and then power it on to unlock the drive"));
  Type(u"\r");
  EXPECT_TRUE(sandbox::RunToEnd());
}

TEST_F(LockedDrive, ADriveThatArrivesLaterGetsItsOwnPromptAlone) {
  PowerOn();
  sandbox::Press(SCAN_ESC);
  sandbox::Press(SCAN_ESC);
  Type(u"\r");
  ASSERT_TRUE(sandbox::RunToEnd());

  SataDisk& late = SataDisk::Add(3, "Late");
  sandbox::Start(board::InstallDriveLocks);
  ASSERT_TRUE(sandbox::RunUntil([this] { return screen.Shows(u"P3:Late"); }));
  Type(u"other\r");
  ASSERT_TRUE(sandbox::RunToEnd());
  EXPECT_TRUE(late.IsReadable());
  EXPECT_EQ(sandbox::TimesInstalled(platform::HddPromptStartSignal), 2u);
}

TEST_F(LockedDrive, SetupChecksAndClearsThePasswordUntilTheDriveIsHandedOver) {
  PowerOn();
  Type(u"user\r");
  ASSERT_TRUE(sandbox::RunToEnd());
  const engine::ControlInfo control = UserPasswordControl();
  EXPECT_EQ(engine::OwnText(RefreshIdeSecDev(0)), u"P2:Vault 500");
  EXPECT_EQ(CheckHddPasswordEntry(control, u"master", VerifyEntry::Yes), EFI_UNSUPPORTED);
  EXPECT_EQ(CheckHddPasswordEntry(control, u"user", VerifyEntry::Yes), EFI_SUCCESS);

  EXPECT_EQ(SetHddPasswordFromControl(control, u""), EFI_SUCCESS);
  RefreshHddSecurityPage();
  EXPECT_EQ(CheckHddPasswordEntry(control, u"", VerifyEntry::No), EFI_UNSUPPORTED);

  UnlockHddSecurityOnce();
  EXPECT_TRUE(StatusOfFirstDrive().frozen);
  EXPECT_EQ(SetHddPasswordFromControl(control, u"late"), EFI_DEVICE_ERROR);
}

}  // namespace
}  // namespace post
