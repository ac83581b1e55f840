#include "board/boot/boot_entries.h"

#include <gmock/gmock.h>

#include "platform/hdd_security.h"
#include "sandbox/drive.h"
#include "sandbox/firmware_volume.h"
#include "sandbox/variables.h"
#include "uefi/format.h"
#include "uefi/global_variables.h"
#include "uefi/handle.h"
#include "uefi/text.h"

namespace board {
namespace {

using sandbox::Drive;
using testing::ElementsAre;

constexpr char kShell[] = "UEFI: Built-in EFI Shell";

class BootEntries : public testing::Test {
 protected:
  BootEntries() {
    sandbox::AddFirmwareSection("C57AD6B7-0515-40A8-9D21-551652854E37"_guid, EFI_SECTION_RAW,
                                uefi::Bytes{1});
  }

  static Drive& Bootable(Drive& drive, const char16_t* label) {
    drive.label = label;
    drive.Put(u"\\EFI\\BOOT\\BOOTX64.EFI", uefi::Bytes{1});
    return drive;
  }

  static void SetOrder(const std::vector<uint16_t>& order) {
    ASSERT_EQ(uefi::kBootOrder.Write(uefi::ElementBytes(order)), EFI_SUCCESS);
  }

  /// The descriptions in `BootOrder` after the next start.
  static std::vector<std::string> Refreshed() {
    constexpr size_t kDescriptionOffset = 6;
    EXPECT_EQ(RefreshBootEntries(), EFI_SUCCESS);
    std::vector<std::string> names;
    for (uint16_t number : uefi::ReadArray<uint16_t>(*uefi::kBootOrder.Read())) {
      const std::u16string name = uefi::Format(u"Boot%04X", number);
      const uefi::Bytes option = *uefi::Variable{name.c_str(), EFI_GLOBAL_VARIABLE}.Read();
      names.push_back(
          uefi::Narrow(uefi::WideTextIn(std::span(option).subspan(kDescriptionOffset))));
    }
    return names;
  }
};

TEST_F(BootEntries, DevicesComeAndGoWithoutDisturbingTheUsersOrder) {
  Bootable(Drive::AddDisk(0), u"A");
  Bootable(Drive::AddDisk(1), u"B");
  Drive::AddDisk(2);
  EXPECT_THAT(Refreshed(), ElementsAre("UEFI: A (SATA)", "UEFI: B (SATA)", kShell));

  SetOrder({1, 0, 2});
  Drive& stick = Bootable(Drive::AddUsbStick(), u"C");
  EXPECT_THAT(Refreshed(),
              ElementsAre("UEFI: B (SATA)", "UEFI: A (SATA)", "UEFI: C (USB)", kShell));

  stick.Unplug();
  EXPECT_THAT(Refreshed(), ElementsAre("UEFI: B (SATA)", "UEFI: A (SATA)", kShell));
  EXPECT_FALSE((uefi::Variable{u"Boot0003", EFI_GLOBAL_VARIABLE}.Exists()));
}

TEST_F(BootEntries, ADeletedEntryStaysDeletedAndAnUnchangedMachineWritesNothing) {
  Bootable(Drive::AddDisk(), u"A");
  Refreshed();
  uefi::Variable{u"Boot0000", EFI_GLOBAL_VARIABLE}.Delete();
  SetOrder({1});

  const size_t writes = sandbox::VariableWrites().size();
  EXPECT_THAT(Refreshed(), ElementsAre(kShell));
  EXPECT_EQ(sandbox::VariableWrites().size(), writes);
}

TEST_F(BootEntries, ALockedDiskKeepsItsEntryUntilItsPasswordOpensIt) {
  using platform::HddSecurityProtocol;
  Drive& disk = Bootable(Drive::AddDisk(), u"A");
  EXPECT_THAT(Refreshed(), ElementsAre("UEFI: A (SATA)", kShell));

  // A drive that locks itself takes its volumes away, as when a fast boot has given up on it.
  static uint16_t status = HddSecurityProtocol::kSupported | HddSecurityProtocol::kEnabled |
                           HddSecurityProtocol::kLocked;
  static HddSecurityProtocol lock{};
  lock.GetStatus = [](HddSecurityProtocol*, uint16_t* out) {
    *out = status;
    return EFI_SUCCESS;
  };
  EFI_HANDLE controller = nullptr;
  static const uefi::DevicePath whole_disk = disk.path().WithoutLastNode();
  ASSERT_EQ(uefi::Install(controller, whole_disk.get()), EFI_SUCCESS);
  ASSERT_EQ(uefi::Install<HddSecurityProtocol>(controller, &lock), EFI_SUCCESS);
  disk.Unplug();
  EXPECT_THAT(Refreshed(), ElementsAre("UEFI: A (SATA)", kShell));
  EXPECT_TRUE((uefi::Variable{u"Boot0000", EFI_GLOBAL_VARIABLE}.Exists()));

  // An open drive without its volume has gone, as any other.
  status &= ~HddSecurityProtocol::kLocked;
  EXPECT_THAT(Refreshed(), ElementsAre(kShell));
}

TEST_F(BootEntries, OtherOptionsAreLeftAloneEvenWhenDamagedOrOutsideTheOrder) {
  const uefi::Variable listed{u"Boot0000", EFI_GLOBAL_VARIABLE};
  const uefi::Variable unlisted{u"Boot0001", EFI_GLOBAL_VARIABLE};
  const uefi::Bytes damaged{1, 0, 0, 0, 0xFF, 0xFF, 'X', 0, 0, 0, 4};
  listed.Write(damaged);
  unlisted.Write(damaged);
  SetOrder({0});

  EXPECT_THAT(Refreshed(), ElementsAre("X", kShell));
  EXPECT_EQ(*listed.Read(), damaged);
  EXPECT_EQ(*unlisted.Read(), damaged);
}

}  // namespace
}  // namespace board
