/*
 * Runs the board's hooks on a simulated machine and checks the traces they leave: stored
 * variables, register values, drive commands, a requested reset and event counts. A test first
 * plants what a hook looks for, such as a variable, a published protocol or an attached chip, and
 * then invokes the hook. The callbacks of the fake protocols capture nothing, so they share data
 * with their test through static variables.
 */
#include <gmock/gmock.h>

#include <map>

#include "board/chips.h"
#include "engine/hooks.h"
#include "engine/variable_cache.h"
#include "platform/board_services.h"
#include "platform/boot_manager.h"
#include "platform/engine_variables.h"
#include "post/board_hooks/notifications.h"
#include "post/board_hooks/resets.h"
#include "post/boot/save_setup.h"
#include "sandbox/keyboard.h"
#include "sandbox/machine.h"
#include "sandbox/run.h"
#include "tests/support/engine_fixture.h"
#include "uefi/event.h"
#include "uefi/handle.h"

namespace post {
namespace {

using board::RegisterSpace;
using engine::InvokeHook;
using platform::CsmMode;
using platform::SetupVariable;
using ::testing::ElementsAre;

/// Registers that start out with all bits set and keep what is written.
struct Registers final : board::Chip {
  // A read creates the entry too, so `values` holds the registers that were touched in either way,
  // and its size counts them.
  uint64_t Read(board::Register where) override {
    return values.try_emplace(where.address, ~uint64_t{0}).first->second;
  }
  void Write(board::Register where, uint64_t value) override { values[where.address] = value; }

  std::map<uint64_t, uint64_t> values;
};

void StoreCsmState(CsmMode state) {
  // The whole variable is written back with one field changed, so it must already exist; the tests
  // start the engine first.
  SetupVariable setup = *platform::ReadSetupVariable();
  setup.csm_state = state;
  setup.kVariable.WriteAs(setup);
}

TEST(BoardHooks, ASaveThatTurnsTheCsmOnDropsTheDefaultOrders) {
  test::StartEngine();
  StoreCsmState(CsmMode::Disabled);
  platform::kDefaultBootOrder.WriteAs<uint16_t>(1);
  test::BeginSetupRun();
  InvokeHook(engine::HOOK_SETUP_DATA_READY_LATE);
  engine::WriteControlNumber<uint8_t>(engine::var::kSetup, offsetof(SetupVariable, csm_setting), 0);
  ASSERT_EQ(SaveAllSetupVariables(), EFI_SUCCESS);

  const uefi::Bytes setup = *SetupVariable::kVariable.Read();
  EXPECT_EQ(setup[437], 1);
  // The range stops before byte 447, so it covers the five bytes 442 to 446.
  EXPECT_THAT(std::vector(&setup[442], &setup[447]), ElementsAre(0, 5, 5, 2, 5));
  EXPECT_FALSE(platform::kDefaultBootOrder.Exists());
}

TEST(BoardHooks, TheTablesAreCopiedForAUefiBootAndTheRootPointerIsWipedForALegacyOne) {
  static std::vector<size_t> sizes;
  static constexpr platform::LegacyRegionCopyProtocol kRegion{
      nullptr, [](const void*, size_t, size_t size, platform::LegacyRegionCopy* copy) {
        *copy = {0xF0000 + 0x100 * sizes.size(), size};
        // Counting after the address is set gives the first copy 0xF0000, the second 0xF0100 and
        // the third 0xF0200.
        sizes.push_back(size);
        return EFI_SUCCESS;
      }};
  static uint8_t table[36];
  static Registers memory, msrs;
  board::AttachChip(memory, RegisterSpace::Memory, 0xF0000, 0x1000);
  board::AttachChip(msrs, RegisterSpace::Msr, 0x26C, 4);
  test::StartEngine();
  uefi::Publish(&kRegion);
  gBS->InstallConfigurationTable(&EFI_ACPI_20_TABLE_GUID, table);
  gBS->InstallConfigurationTable(&SMBIOS_TABLE_GUID, table);

  InvokeHook(engine::HOOK_BEFORE_EFI_BOOT);
  platform::kExitFlag.WriteAs(true);
  InvokeHook(engine::HOOK_BEFORE_EFI_BOOT);
  // The list gathers the requests of both calls, one before and one after the exit flag is set.
  EXPECT_THAT(sizes, ElementsAre(36, 5, 31));

  StoreCsmState(CsmMode::Enabled);
  InvokeHook(engine::HOOK_BEFORE_LEGACY_BOOT);
  EXPECT_EQ(memory.values.size(), 36u);
  // 0xF0023 is 0xF0000 + 35, the last of the 36 bytes.
  EXPECT_EQ(memory.values.at(0xF0023), 0u);
  EXPECT_EQ(msrs.values.at(0x26F), ~uint64_t{0});
}

TEST(BoardHooks, BeforeAResetTheCmosFlagIsClearedAndQualifyingDrivesAreTold) {
  static Registers ports;
  board::AttachChip(ports, RegisterSpace::Port, 0x72, 2);
  // The first three entries each have one value that rules them out, the port 0xFFFF, the 0 or the
  // 6, so a command for port 3 alone shows that all three are checked.
  static platform::AhciDevice devices[] = {{&devices[1], 0xFFFF, 0x40, 2},
                                           {&devices[2], 1, 0, 2},
                                           {&devices[3], 2, 0x40, 6},
                                           {nullptr, 3, 0x40, 2}};
  static std::vector<int> commands;
  static constexpr platform::AhciBusProtocol kBus{
      devices, [](platform::AhciDevice* device, const platform::AtaCommandBlock* command) {
        const uefi::ByteView bytes = uefi::BytesOf(*command);
        commands.insert(commands.end(), {device->port, bytes[12], bytes[14], bytes[23]});
        return EFI_SUCCESS;
      }};
  uefi::Publish(&kBus);

  InvokeHook(engine::HOOK_SETUP_EXIT_RESET);
  EXPECT_EQ(ports.values.at(0x72), 0x84u);
  // The register reads as 0xFF, and clearing bit 1 leaves 0xFD.
  EXPECT_EQ(ports.values.at(0x73), 0xFDu);
  EXPECT_THAT(commands, ElementsAre(3, 0x90, 6, 0xEF));
}

TEST(BoardHooks, ARequestedResetHappensOnce) {
  static platform::ResetRequestProtocol request{.requested = 1, .reset_type = EfiResetWarm};
  uefi::Publish(&request);
  sandbox::Start(ResetRequestHook);
  EXPECT_EQ(sandbox::RequestedReset(), EfiResetWarm);
  EXPECT_EQ(request.requested, 0);
}

TEST(BoardHooks, TheKeyboardIsAnnouncedOnceWhenItArrives) {
  int announcements = 0;
  const auto count = [](EFI_EVENT, void* counter) { ++*static_cast<int*>(counter); };
  const auto listener = uefi::Event::OnGroup(platform::ConInReadyGroup, count, &announcements);
  SignalConInReady();
  EXPECT_EQ(announcements, 0);
  sandbox::ConnectKeyboard();
  // The count rises while the keyboard connects, without another call of `SignalConInReady`.
  EXPECT_EQ(announcements, 1);
  SignalConInReady();
  EXPECT_EQ(announcements, 1);
}

}  // namespace
}  // namespace post
