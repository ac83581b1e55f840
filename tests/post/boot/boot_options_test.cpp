/*
 * Stores load options as variables, loads them and checks the resulting orders, counts and entry
 * names, and then the names built for options on disks. Variables and drives must be in place
 * before `Load`, which starts the engine and reads them. The disk name tests mostly skip the
 * loading and ask for a name directly, through a partition that `NameOn` adds to a simulated disk.
 */
#include "post/boot/boot_options.h"

#include <gtest/gtest.h>

#include "board/chips.h"
#include "platform/boot_manager.h"
#include "post/boot/boot_entries.h"
#include "post/boot/disk_names.h"
#include "post/flow/boot_flow.h"
#include "sandbox/drive.h"
#include "sandbox/hardware.h"
#include "sandbox/machine.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/load_options.h"
#include "tests/support/sata_disk.h"

namespace post {
namespace {

using namespace test;

void Load() {
  StartEngine();
  ASSERT_EQ(LoadBootOptions(), EFI_SUCCESS);
}

TEST(BootOptions, TheOrdersListEachOptionOnceWithTheInactiveOnesLast) {
  StoreOption(u"Boot0001", {.attributes = 0});
  StoreOption(u"Boot0002");
  StoreOption(u"BOOT000a");
  StoreOption(u"Boot0004");
  StoreOption(u"Boot005");
  StoreOption(u"Boot00006");
  uefi::Variable{u"Boot0002", platform::kBootManager.vendor}.Write(LoadOption().Serialize());
  // Number 0x77 has no option and the second 4 is a duplicate, so both go. Option 0xA is missing
  // here and is added after 2, and the inactive 1 moves to the end, which gives 4, 2, 0xA, 1. The
  // names with three or five digits and the one under another vendor add nothing.
  StoreOrder({1, 4, 0x77, 4, 2});
  StoreOption(u"Driver0003", {.attributes = 0});
  StoreOption(u"Driver0009");
  Load();

  EXPECT_EQ(StoredOrder(), (Order{4, 2, 0xA, 1}));
  EXPECT_EQ(StoredOrder(uefi::kDriverOrder), (Order{9, 3}));
  EXPECT_EQ(*platform::kBootManager.ReadAs<uint16_t>(), 4);
  EXPECT_EQ(*platform::kDriverManager.ReadAs<uint16_t>(), 2);
  EXPECT_EQ(GetBootEntryName(4), std::nullopt);
  // By `BootOrder` entry 0 is option 4, which is active; in the default order it is the inactive
  // option 1.
  EXPECT_TRUE(IsBootEntryDisabled(0));
  EXPECT_FALSE(IsBootEntryDisabled(0, EntryOrder::BootOrder));
}

TEST(BootOptions, TheDisabledMarkerIsANumberThatNoOptionHas) {
  StoreOption(u"BootFFFE");
  StoreOption(u"BootFFFF");
  Load();
  // 0xFFFF and 0xFFFE are taken by boot options, which leaves 0xFFFD; no driver option takes
  // 0xFFFF.
  EXPECT_EQ(BootDisabledMarker, 0xFFFD);
  EXPECT_EQ(DriverDisabledMarker, 0xFFFF);
}

TEST(BootOptions, AnOptionThatIsCutShortOrHasABadNodeIsRefused) {
  const uefi::Bytes whole = LoadOption{.description = u"OS", .data = {1, 2}}.Serialize();
  EXPECT_EQ(ParseLoadOption(whole)->optionalData, (uefi::Bytes{1, 2}));
  // The loop ends before `whole.size() - 2`, because a cut there removes just the two data bytes
  // and leaves a complete option.
  for (size_t size = 0; size < whole.size() - 2; ++size) {
    EXPECT_FALSE(ParseLoadOption(uefi::ByteView(whole).first(size))) << size;
  }
  // Four bytes of attributes, two of path length and six for "OS" with its terminator put the
  // first node at 12, and its length field follows two bytes later.
  constexpr size_t kFirstNodeLength = 14;
  // 0 and 3 are less than the four-byte node header, and 0x4000 reaches past the end of the
  // option.
  for (uint16_t length : {0, 3, 0x4000}) {
    uefi::Bytes damaged = whole;
    uefi::WriteAt(damaged, kFirstNodeLength, length);
    EXPECT_FALSE(ParseLoadOption(damaged)) << length;
  }
}

TEST(BootOptions, AFastBootLoadsTheFirstOptionAndWritesNothing) {
  StoreOption(u"Boot0001");
  StoreOption(u"Boot0002");
  StoreOrder({2});
  WriteBootFlow(platform::BootFlow::FastBoot);
  Load();

  ASSERT_EQ(BootOptions.size(), 1u);
  EXPECT_EQ(BootOptions[0].number, 2);
  EXPECT_EQ(StoredOrder(), Order{2});
  EXPECT_FALSE(platform::kBootManager.Exists());
}

TEST(BootOptions, AnOptionOnADiskShowsTheSizeOfTheWholeDisk) {
  // The last block is one less than the count: 1,953,525,168 blocks of 512 bytes are 953,869 whole
  // megabytes.
  SataDisk::Add(0).media.LastBlock = 1'953'525'167;
  StoreOption(u"Boot0001", {.description = u"Disk  ", .path = sandbox::Drive::AddDisk(0).path()});
  Load();
  EXPECT_EQ(GetBootEntryName(0), u"Disk (953869MB) ");
}

/// The name that a short-form option gets for a partition of this disk.
std::optional<std::u16string> NameOn(const SataDisk& disk) {
  // A new signature for each call keeps the short-form path, which names no disk, from matching a
  // partition of an earlier call.
  static uint8_t signature = 0;
  const uefi::HardDriveNode partition{1, 2048, 4096, {++signature}, 2, 2};
  sandbox::Drive::Add(uefi::DevicePath(disk.path).Append(partition), /*removable=*/false);
  return BuildDiskBootOptionName(uefi::DevicePath().Append(partition).AppendFile(u"\\os.efi"),
                                 u"OS");
}

TEST(DiskNames, TheNameTellsThePortAndTheModel) {
  constexpr uefi::PciNode kChipset{.function = 1, .device = 0};
  EXPECT_EQ(NameOn(SataDisk::Add(2, "Fast", kChipset, 0x43C81022)), u"OS (SATA6G_5: Fast)");
  EXPECT_EQ(NameOn(SataDisk::Add(6, "Tiny", kChipset, 0x43C81022)), u"OS (M.2: Tiny)");
  EXPECT_EQ(NameOn(SataDisk::Add(8, "Beyond", kChipset, 0x43C81022)), u"OS (Beyond)");
  EXPECT_EQ(NameOn(SataDisk::Add(0, "Foreign")), u"OS (Foreign)");
}

TEST(DiskNames, TheStrapsDecideWhetherTheProcessorsPortIsTheSocket) {
  struct Strap final : board::Chip {
    uint64_t Read(board::Register) override { return level; }
    void Write(board::Register, uint64_t) override {}
    uint8_t level = 0x7E;
  } static strap;
  board::AttachChip(strap, board::RegisterSpace::Memory, 0xFED8173E);
  sandbox::CpuidLeaves()[0x80000001] = {.eax = 0x00870F10, .ebx = 2u << 28, .ecx = 0, .edx = 0};
  const SataDisk& disk = SataDisk::Add(5, "Stick", {.function = 0, .device = 0}, 0x79011022);

  EXPECT_EQ(NameOn(disk), u"OS (M.2: Stick)");
  // 0x7E has bit 7 clear and bits 1 to 6 set, and 0x80 is the reverse, so testing one of those
  // lower bits instead would swap the two names.
  strap.level = 0x80;
  EXPECT_EQ(NameOn(disk), u"OS (SATA6G_6: Stick)");
}

TEST(DiskNames, AnOptionOfARemovedDiskSaysSo) {
  const uefi::HardDriveNode partition{1, 2048, 4096, {0x99}, 2, 2};
  // No drive carries the signature 0x99, so the partition cannot be found.
  StoreOption(u"Boot0001", {.description = u"OS", .path = uefi::DevicePath().Append(partition)});
  StoreOption(u"Boot0002", {.description = u"File"});
  Load();
  DecorateDiskBootOptionNames();
  EXPECT_EQ(GetBootEntryName(0), u"OS (Drive not present)");
  EXPECT_EQ(GetBootEntryName(1), u"File");
}

}  // namespace
}  // namespace post
