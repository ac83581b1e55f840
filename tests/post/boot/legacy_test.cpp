/*
 * Tests how legacy devices are grouped under boot options, ranked for the CSM, edited in setup,
 * saved and named. A fake CSM hands out the shared `devices` table; the launcher writes priorities
 * into it, and each `LegacyBoot` call records them in `boots` before failing. The groups live in
 * `kLegacyDevOrder`, whose order has to follow that of the boot options. Tests therefore store
 * options and groups first, load them, and after a save load them again before looking at the new
 * entries. Setup edits go to the engine's cache and reach the variable only through a save.
 */
#include <gmock/gmock.h>

#include <deque>

#include "engine/defaults.h"
#include "engine/exit_actions.h"
#include "engine/ifr/accessors.h"
#include "engine/variable_cache.h"
#include "platform/board_services.h"
#include "platform/boot_manager.h"
#include "platform/engine_variables.h"
#include "platform/legacy_groups.h"
#include "post/boot/boot_entries.h"
#include "post/boot/launcher.h"
#include "post/boot/legacy_names.h"
#include "post/boot/legacy_order.h"
#include "post/boot/legacy_rebuild.h"
#include "post/boot/order_editing.h"
#include "post/boot/save_setup.h"
#include "sandbox/memory.h"
#include "sandbox/variables.h"
#include "strings/board.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fail_in_turn.h"
#include "tests/support/load_options.h"
#include "tests/support/sata_disk.h"
#include "uefi/handle.h"

namespace post {
namespace {

using namespace test;
using platform::LegacyGroup;
using ::testing::ElementsAre;
using uefi::DevicePath;
using uefi::NodeKind;

constexpr uint16_t kUnranked = BBS_UNPRIORITIZED_ENTRY;
constexpr size_t kDeviceCount = 6;

// The CSM returns a pointer to this array and no copy, so changes made through the table are seen
// by `LegacyBoot`.
BBS_TABLE devices[kDeviceCount];
// The handles refer to these paths by pointer, so the paths have to live as long as the handles.
DevicePath paths[kDeviceCount];
/// The priorities at each call of `LegacyBoot`.
std::vector<Order> boots;
size_t table_reads = 0;

uefi::Bytes ValueOf(std::initializer_list<LegacyGroup> groups) {
  uefi::Bytes value;
  for (const LegacyGroup& group : groups) group.AppendTo(value);
  return value;
}

// A missing variable and an empty one both give an empty result; a test that must tell them apart
// asks `Exists`.
uefi::Bytes StoredGroups() { return platform::kLegacyDevOrder.Read().value_or({}); }

void StoreLegacyOption(const char16_t* name, uint16_t type) {
  StoreOption(name,
              {.description = u"Legacy", .path = DevicePath().Append(uefi::BbsNode{type, 0})});
}

/// A CSM whose device `i` sits on SATA port `i`.
class Legacy : public ::testing::Test {
  void SetUp() override {
    static EFI_LEGACY_BIOS_PROTOCOL csm{};
    csm.GetBbsInfo = [](auto*, uint16_t* hdd_count, HDD_INFO**, uint16_t* count,
                        BBS_TABLE** table) {
      ++table_reads;
      *hdd_count = 0;
      *count = kDeviceCount;
      *table = devices;
      return EFI_SUCCESS;
    };
    csm.LegacyBoot = [](auto*, auto*, uint32_t, void*) {
      Order& priorities = boots.emplace_back();
      // The braces make a copy, since `push_back` takes a reference and the field belongs to a
      // packed structure.
      for (const BBS_TABLE& device : devices) priorities.push_back(uint16_t{device.BootPriority});
      // A failure makes the launcher go on, which brings the retries into view.
      return EFI_DEVICE_ERROR;
    };
    uefi::Publish(&csm);
    for (uint16_t i = 0; i < kDeviceCount; ++i) {
      // A null handle asks for a new one, so every device gets its own.
      EFI_HANDLE handle = nullptr;
      uefi::Install(handle, paths[i].Append(uefi::SataNode{i, 0, 0}).get());
      devices[i].Handle = handle;
      devices[i].DeviceType = BBS_HARDDISK;
    }
    // The engine starts last, when the CSM and the device handles are already there.
    StartEngine();
  }

 protected:
  /// Option 1 has the disks 0 to 2, option 2 is a UEFI one, option 3 has the drives 3 and 4.
  void LoadUsualMachine() {
    StoreLegacyOption(u"Boot0001", BBS_HARDDISK);
    StoreOption(u"Boot0002");
    StoreLegacyOption(u"Boot0003", BBS_CDROM);
    platform::kLegacyDevOrder.Write(ValueOf({{BBS_HARDDISK, {0, 1, 2}}, {BBS_CDROM, {3, 4}}}));
    LoadBootOptions();
  }

  /// In setup, drive 3 is disabled and option 3 goes first, so that the groups move as well.
  static void DisableDriveThreeAndPutItsOptionFirst() {
    BeginSetupRun();
    // The index counts legacy options from 0 and passes over the UEFI option 2, so 1 means option
    // 3.
    SelectLegacyBootOption(1);
    // The group offset leads to the header, and the first device cell follows it; here that cell
    // holds drive 3.
    const size_t first_cell = CurrentLegacyGroup()->groupOffset + LegacyGroup::kHeaderSize;
    engine::WriteControlNumber(engine::var::kLegacyDevOrder, first_cell, BootDisabledMarker);
    engine::WriteControlNumber<uint16_t>(engine::var::kBootOrder, 0, 3);
  }
};

TEST_F(Legacy, GroupsFollowTheBootOrderAndAnOptionWithoutOneIsDropped) {
  StoreLegacyOption(u"Boot0001", BBS_HARDDISK);
  StoreLegacyOption(u"Boot0002", BBS_HARDDISK);
  StoreLegacyOption(u"Boot0003", BBS_CDROM);
  StoreLegacyOption(u"Boot0004", BBS_FLOPPY);
  StoreOrder({4, 3, 2, 1});
  platform::kLegacyDevOrder.Write(
      ValueOf({{BBS_HARDDISK, {0, 1}}, {BBS_HARDDISK, {2}}, {BBS_CDROM, {3}}}));
  LoadBootOptions();

  // Option 4 is of the floppy type, which has no group, so it is dropped.
  EXPECT_EQ(StoredOrder(), (Order{3, 2, 1}));
  // Groups of one type are handed out in their stored order: option 2 comes first in the boot
  // order and gets disks 0 and 1, and option 1 gets disk 2.
  EXPECT_EQ(StoredGroups(),
            ValueOf({{BBS_CDROM, {3}}, {BBS_HARDDISK, {0, 1}}, {BBS_HARDDISK, {2}}}));
  EXPECT_EQ(*platform::kLegacyDev.ReadAs<uint16_t>(), 3);
  EXPECT_EQ(*platform::kBootNowCount.ReadAs<uint16_t>(), 4);
  // The table runs through the groups in order, 3, 0, 1, 2, so entry 2 is disk 1.
  EXPECT_EQ(GetBootEntryName(2), u"USB SATA Device 1 HDD");
  EXPECT_EQ(GetBootOptionName(*FindBootOption(1)), u"USB SATA Device 2 HDD");
}

TEST_F(Legacy, OnlyTheVeryDevicesThatWereDisabledStayDisabledAndGoLast) {
  StoreLegacyOption(u"Boot0001", BBS_HARDDISK);
  StoreLegacyOption(u"Boot0002", BBS_EMBED_NETWORK);
  // A high byte of 0xFF marks a disabled device and the low byte keeps its index, so 0xFF04 is
  // device 4.
  platform::kLegacyDevOrder.Write(
      ValueOf({{BBS_HARDDISK, {3, 0xFF01, 0xFF04, 0xFF02}}, {BBS_EMBED_NETWORK, {0xFF05}}}));
  uefi::Bytes disabled;
  for (size_t device : {1, 2, 5}) uefi::Append(disabled, paths[device].bytes());
  // Five bytes break off inside the first node, so this is no match for device 4. It comes last so
  // that the paths before it stay readable.
  uefi::Append(disabled, paths[4].bytes().first(5));
  platform::kDisabledDevs.Write(disabled);
  LoadBootOptions();

  // Device 4 is enabled again and moves up behind 3, while 1 and 2 stay disabled and keep their
  // order. In the network group 5 comes back enabled although its path is listed.
  EXPECT_EQ(StoredGroups(),
            ValueOf({{BBS_HARDDISK, {3, 4, 0xFF01, 0xFF02}}, {BBS_EMBED_NETWORK, {5}}}));
}

TEST_F(Legacy, AMalformedOrderIsLeftAloneAndAWildIndexBootsNothing) {
  StoreLegacyOption(u"Boot0001", BBS_HARDDISK);
  // Lengths 0 and 1 cannot hold a two-byte cell, and 6 claims more than the single cell that
  // follows.
  for (uint8_t length : {0, 1, 6}) {
    const uefi::Bytes malformed = {BBS_HARDDISK, 0, 0, 0, length, 0, 1, 0};
    platform::kLegacyDevOrder.Write(malformed);
    LoadBootOptions();
    EXPECT_EQ(StoredGroups(), malformed);
    // The option stays in the boot order but brings no entries, unlike an option whose group is
    // missing from a readable value.
    EXPECT_EQ(StoredOrder(), Order{1});
    EXPECT_EQ(CountBootEntries(), 0);
  }
  // 0xEE lies far outside the table of six devices. The entry is still made, and the launch
  // refuses it.
  platform::kLegacyDevOrder.Write(ValueOf({{BBS_HARDDISK, {0xEE}}}));
  LoadBootOptions();
  EXPECT_EQ(LaunchBootOption(0), EFI_UNSUPPORTED);
}

TEST_F(Legacy, TheChosenDeviceIsRankedFirstAndItsGroupIsRetried) {
  devices[5].BootPriority = BBS_IGNORE_ENTRY;
  LoadUsualMachine();
  EXPECT_EQ(LaunchBootOption(1), EFI_DEVICE_ERROR);
  // Entry 1 is disk 1, so it gets rank 0; the rest of its group follows with 1 and 2, and the next
  // group with 3 and 4. The ignored device keeps its value. The three equal rankings are the first
  // attempt and two retries.
  EXPECT_EQ(boots, std::vector(3, Order{1, 0, 2, 3, 4, BBS_IGNORE_ENTRY}));

  boots.clear();
  LaunchBootOptionByNumber(3, Order{3, 2, 1});
  // The given order puts drives 3 and 4 at ranks 0 and 1. Option 2 has no group and takes no rank,
  // so the disks get 2 to 4.
  EXPECT_EQ(boots.at(0), (Order{2, 3, 4, 0, 1, BBS_IGNORE_ENTRY}));

  boots.clear();
  LaunchBootOptionByNumber(3);
  // Without an order just the option's own group is ranked.
  EXPECT_EQ(boots.at(0), (Order{kUnranked, kUnranked, kUnranked, 0, 1, BBS_IGNORE_ENTRY}));
}

TEST_F(Legacy, TheRetriesOfAGroupAskForTheTableFirst) {
  LoadUsualMachine();
  // The fallback takes no argument, so the option whose group it retries is set here.
  uefi::kBootCurrent.WriteAs<uint16_t>(1);
  boots.clear();
  // Loading the options reads the table as well, so the count starts anew here.
  table_reads = 0;
  LegacyBootFallback();
  EXPECT_EQ(boots.size(), 2u);
  // One read serves both retries.
  EXPECT_EQ(table_reads, 1u);
}

TEST_F(Legacy, OnlyAOneOfIsMovedIntoTheCurrentGroup) {
  LoadUsualMachine();
  BeginSetupRun();
  SelectLegacyBootOption(1);
  const size_t group_cells = CurrentLegacyGroup()->groupOffset + LegacyGroup::kHeaderSize;
  const struct {
    uint16_t prompt;
    bool moves;
  } cases[] = {{board::str::BootOptionNumber, true}, {board::str::PostDelay, false}};
  for (const auto& [prompt, moves] : cases) {
    engine::ControlInfo control = ControlWithPrompt(prompt);
    // The offset is read before the call, which changes the control in place.
    const size_t offset = engine::IfrGetVarOffset(control);
    BuildLegacyDeviceOneOf(control, 0);
    // A control that qualifies moves from the start of the variable to the first cell of the
    // selected group; the other keeps its offset.
    EXPECT_EQ(engine::IfrGetVarOffset(control), offset + (moves ? group_cells : 0)) << prompt;
  }
}

TEST_F(Legacy, ADeviceDisabledInSetupStaysDisabledAndGetsNoRank) {
  LoadUsualMachine();
  DisableDriveThreeAndPutItsOptionFirst();
  // Entries 0 to 2 are the disks and 3 is the UEFI option, so 4 is drive 3 and 5 is drive 4.
  // Nothing is saved yet, so the answer has to come from the cache.
  EXPECT_TRUE(IsBootEntryDisabled(4, EntryOrder::Table, DisabledBy::CachedOrder));
  EXPECT_FALSE(IsBootEntryDisabled(5, EntryOrder::Table, DisabledBy::CachedOrder));

  sandbox::LockVariable(u"LegacyDevOrder");
  EXPECT_EQ(SaveAllSetupVariables(), EFI_WRITE_PROTECTED);
  // The failed save leaves the loaded options alone: the group of option 1 is still the first, as
  // in the stored value.
  EXPECT_EQ(FindBootOption(1)->groupOffset, 0u);
  sandbox::UnlockVariable(u"LegacyDevOrder");
  // The edit has survived the failure in the cache, so the same save works once the variable is
  // unlocked.
  ASSERT_EQ(SaveAllSetupVariables(), EFI_SUCCESS);
  LoadBootOptions();

  EXPECT_EQ(StoredGroups(), ValueOf({{BBS_CDROM, {4, 0xFF03}}, {BBS_HARDDISK, {0, 1, 2}}}));
  LaunchBootOptionByNumber(3, StoredOrder());
  // Drive 4 gets rank 0 and the disks get 1 to 3. The disabled drive 3 and device 5, which is in
  // no group, get none.
  EXPECT_EQ(boots.at(0), (Order{1, 2, 3, kUnranked, 0, kUnranked}));
}

TEST_F(Legacy, WhicheverBufferCannotBeHadTheOrderIsSavedWhollyOrNotAtAll) {
  LoadUsualMachine();
  DisableDriveThreeAndPutItsOptionFirst();
  const FailureScenario save = {
      .prepare = [] {},
      .act = [] { return EFI_ERROR(SaveAllSetupVariables()); },
      .completed =
          [] {
            // A save that went through leaves exactly the path of drive 3 in the list of disabled
            // devices.
            return std::ranges::equal(platform::kDisabledDevs.Read().value_or({}),
                                      paths[3].bytes());
          },
      // Kept by a member of the hook after a save, which reports nothing.
      .may_stay_old = {platform::kSetUpdateCount},
  };
  for (sandbox::Fault* fault : {&sandbox::variable_write_fault, &sandbox::pool_fault}) {
    SCOPED_TRACE(fault == &sandbox::pool_fault ? "buffers" : "variable writes");
    // At least one failure must really have been injected, or the scenario would pass without
    // testing anything.
    EXPECT_GT(FailEachCallInTurn(*fault, save).runs, 0u);
  }
}

TEST_F(Legacy, SavingPassesOverUnknownOptionsAndRefusesADamagedCache) {
  LoadUsualMachine();
  const uefi::Bytes before = StoredGroups();
  // No option has the number 0x99, so it is skipped and the groups of 1 and 3 stay as they are.
  StoreOrder({1, 0x99, 3});
  EXPECT_EQ(SaveLegacyDevOrder(), EFI_SUCCESS);
  EXPECT_EQ(StoredGroups(), before);

  // Losing one byte cuts the last two-byte cell in half. The save has to notice this before it
  // writes.
  engine::CurrentValues[engine::var::kLegacyDevOrder].pop_back();
  EXPECT_EQ(SaveLegacyDevOrder(), EFI_VOLUME_CORRUPTED);
  EXPECT_EQ(StoredGroups(), before);
}

TEST_F(Legacy, AnOrderKeepsTheSizeOfTheValueItCameFrom) {
  LoadUsualMachine();
  const uefi::Bytes padding(4, 0);
  uefi::Bytes defaults = ValueOf({{BBS_CDROM, {4, 3}}, {BBS_HARDDISK, {2, 1, 0}}});
  uefi::Append(defaults, padding);
  uefi::Bytes arranged = ValueOf({{BBS_HARDDISK, {2, 1, 0}}, {BBS_CDROM, {4, 3}}});
  uefi::Append(arranged, padding);
  // The groups change places and the padding stays at the end, while the devices inside a group
  // keep the order of the defaults.
  EXPECT_EQ(SortLegacyDevOrderByBootOrder(defaults), arranged);

  BeginSetupRun();
  uefi::Bytes& cached = engine::CurrentValues[engine::var::kLegacyDevOrder];
  uefi::Append(cached, padding);
  const size_t size = cached.size();
  ASSERT_EQ(SaveLegacyDevOrder(), EFI_SUCCESS);
  EXPECT_EQ(StoredGroups().size(), size);
  EXPECT_EQ(engine::CurrentValues[engine::var::kLegacyDevOrder].size(), size);
  LoadBootOptions();
  // Three disks, the UEFI option and two drives make six; the padding adds no entry.
  EXPECT_EQ(CountBootEntries(), 6);
}

TEST_F(Legacy, ARebuildWithoutAnythingToOrderDropsTheGroups) {
  StoreLegacyOption(u"Boot0001", BBS_HARDDISK);
  const uefi::Bytes groups = ValueOf({{BBS_HARDDISK, {0, 1}}});
  const auto boot_order = [] {
    // The search runs anew for each call, because an erase or a write may invalidate an earlier
    // iterator.
    return std::find_if(sandbox::Variables().begin(), sandbox::Variables().end(),
                        [](const auto& variable) { return variable.name == u"BootOrder"; });
  };
  // Without a `BootOrder` there is nothing to rebuild; one without entries orders no group.
  for (const bool empty_order : {false, true}) {
    platform::kLegacyDevOrder.Write(groups);
    StoreOrder({1});
    if (empty_order) {
      // One byte is less than a single option number, so the variable exists but has no entries.
      boot_order()->value.resize(1);
    } else {
      sandbox::Variables().erase(boot_order());
    }
    EXPECT_EQ(RebuildLegacyDevOrder(), EFI_SUCCESS);
    // The groups survive when the order is missing and are deleted when it is empty. In both cases
    // the call succeeds and no `BootOrder` is left.
    EXPECT_EQ(platform::kLegacyDevOrder.Exists(), !empty_order);
    EXPECT_EQ(boot_order() != sandbox::Variables().end(), false);
    // The fallback value 9 tells a missing count from one that was written as 0.
    EXPECT_EQ(platform::kLegacyDev.ReadAs<uint16_t>().value_or(9), 0);
  }
}

TEST_F(Legacy, TheDefaultGroupsAreArrangedLikeTheStoredOnes) {
  LoadUsualMachine();
  const uefi::Bytes defaults = ValueOf({{BBS_CDROM, {4, 3}}, {BBS_HARDDISK, {2, 1, 0}}});
  const uefi::Bytes arranged = ValueOf({{BBS_HARDDISK, {2, 1, 0}}, {BBS_CDROM, {4, 3}}});
  EXPECT_EQ(*BuildDefaultLegacyDevOrder(defaults), arranged);
  EXPECT_EQ(SortLegacyDevOrderByBootOrder(defaults), arranged);

  // No option has the type `BBS_USB`, so the groups cannot all be placed. One function then
  // returns an empty value and the other none at all.
  const uefi::Bytes foreign = ValueOf({{BBS_USB, {4, 3}}, {BBS_HARDDISK, {2, 1, 0}}});
  EXPECT_EQ(*BuildDefaultLegacyDevOrder(foreign), uefi::Bytes());
  EXPECT_EQ(SortLegacyDevOrderByBootOrder(foreign), std::nullopt);

  // Neither the stored order nor the room for the groups can be had: that is no empty order.
  for (const size_t call : {1, 2}) {
    // The first and then the second pool allocation fails, and both must give an error, not the
    // empty value seen above.
    sandbox::pool_fault.FailNth(call);
    EXPECT_EQ(BuildDefaultLegacyDevOrder(defaults).status(), EFI_OUT_OF_RESOURCES) << call;
    sandbox::pool_fault.Clear();
  }
}

TEST_F(Legacy, ADeviceIsNamedAfterTheLastNodeThatHasAText) {
  // A deque does not move its elements when it grows, so the pointers that the handles hold stay
  // valid.
  static std::deque<DevicePath> kept;
  const auto name = [](NodeKind kind, const uefi::Bytes& fields, uint16_t type) {
    EFI_HANDLE handle = nullptr;
    uefi::Install(handle,
                  kept.emplace_back().Append(uefi::UsbNode{2, 0}).Append(kind, fields).get());
    devices[1].Handle = handle;
    devices[1].DeviceType = type;
    return NameLegacyDevice(*BbsTable::Get(), 1);
  };
  // The first field, 1, selects the secondary channel and the second, 0, the master. The ending
  // comes from the device type.
  EXPECT_EQ(name(NodeKind::Atapi, {1, 0, 0, 0}, BBS_CDROM), u"Secondary Master CD/DVD ROM");
  EXPECT_EQ(name(NodeKind::Scsi, {3, 0, 1, 0}, BBS_HARDDISK), u"SCSI 3 LUN 1 HDD");
  // Six address bytes are printed, and the seventh, 0x77, is left out.
  EXPECT_EQ(name(NodeKind::MacAddress, {0x52, 0x54, 0, 0x12, 0x34, 0xAB, 0x77}, BBS_BEV_DEVICE),
            u"Mac: 5254001234AB BEV");
  EXPECT_EQ(name(NodeKind::UsbClass, {0, 0, 0, 0, 8, 0, 0}, BBS_USB),
            u"USB 8h - Mass Storage Device USB");
  // The last node has no text, so the name falls back to the USB node before it with its port 2.
  // The type has no name of its own and ends as "Unknown".
  EXPECT_EQ(name(NodeKind::Uri, {}, BBS_PCMCIA), u"USB 2 Unknown");

  devices[0].Handle = nullptr;
  EXPECT_EQ(NameLegacyDevice(*BbsTable::Get(), 0), u"Unknown HDD");
  devices[0].Handle = SataDisk::Add(4).handle;
  // The number is the SATA port, 4, and not the table index, 0. The size is added because this
  // handle belongs to a simulated disk.
  EXPECT_EQ(NameLegacyDevice(*BbsTable::Get(), 0), u"USB SATA Device 4 HDD  (1024MB)  ");
}

}  // namespace
}  // namespace post
