#include <gmock/gmock.h>

#include "sandbox/clock.h"
#include "sandbox/drive.h"
#include "sandbox/keyboard.h"
#include "sandbox/machine.h"
#include "sandbox/memory.h"
#include "sandbox/run.h"
#include "sandbox/variables.h"
#include "tests/contract/contract.h"
#include "tests/support/own_boot.h"
#include "uefi/file.h"
#include "uefi/variable.h"

namespace {

constexpr uefi::Variable kStored{u"Stored", EFI_GLOBAL_VARIABLE};
constexpr uefi::Variable kVolatile{u"Volatile", EFI_GLOBAL_VARIABLE, uefi::kVolatileBoot};

TEST(Sandbox, KeepsTheContractOfRealFirmware) {
  EXPECT_THAT(test::CheckFirmwareContract(), testing::IsEmpty());
}

TEST(Sandbox, FailsOnlyTheChosenAllocationAndWrite) {
  sandbox::allocation_fault.FailNth(2);
  EXPECT_TRUE(uefi::PoolBuffer::Allocate(1));
  EXPECT_EQ(uefi::PoolBuffer::Allocate(1).status(), EFI_OUT_OF_RESOURCES);
  EXPECT_TRUE(uefi::PoolBuffer::Allocate(1));

  sandbox::variable_write_fault.FailNth(1);
  EXPECT_EQ(kStored.WriteAs(1), EFI_DEVICE_ERROR);
  EXPECT_FALSE(kStored.Exists());
}

TEST(Sandbox, AResetEndsTheRunAndKeepsOnlyStoredVariables) {
  test::InOwnBoot([] {
    sandbox::ConnectKeyboard();
    sandbox::Start([] {
      std::ignore = uefi::WaitForAny({gST->ConIn->WaitForKey});
      kStored.WriteAs(7);
      kVolatile.WriteAs(7);
      gRT->ResetSystem(EfiResetWarm, EFI_SUCCESS, 0, nullptr);
      kStored.WriteAs(8);
    });
    EXPECT_FALSE(sandbox::RunToEnd(uefi::Seconds(5)));
    sandbox::Press(SCAN_F10);
    EXPECT_EQ(sandbox::RequestedReset(), EfiResetWarm);
  });
  EXPECT_EQ(kStored.ReadAs<int>().value_or(0), 7);
  EXPECT_FALSE(kVolatile.Exists());
}

TEST(Sandbox, DrivesHoldFilesUpToTheirCapacity) {
  sandbox::Drive& stick = sandbox::Drive::AddUsbStick();
  stick.capacity = 6;
  stick.Put(u"\\Folder\\Old.txt", uefi::Bytes{1, 2, 3});
  const auto root = uefi::File::OpenRoot(stick.handle());
  const auto file = root->Open(u"FOLDER\\New.txt", uefi::File::kCreate);
  EXPECT_EQ(file->Write(uefi::Bytes{4, 5}), EFI_SUCCESS);
  EXPECT_EQ(file->Write(uefi::Bytes{6, 7}), EFI_VOLUME_FULL);
  EXPECT_EQ(file->Resize(1), EFI_SUCCESS);
  EXPECT_EQ(stick.Get(u"\\folder\\new.txt"), uefi::Bytes{4});

  const auto entries = root->Open(u"folder")->Entries();
  std::vector<std::u16string> names;
  for (const uefi::FileInfo& entry : *entries) names.push_back(entry.name);
  EXPECT_THAT(names, testing::ElementsAre(u".", u"..", u"New.txt", u"Old.txt"));
}

}  // namespace
