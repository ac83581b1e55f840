// The boot options as the board's own drivers read them: its boot phase, which keeps an entry for
// each bootable device and plans a fast boot, and its forms driver, which names the options that
// may be deleted. The input is a list of values, each behind a byte that gives its size.
//
// Starting again without a change of devices must leave the boot order as it is.

#include <algorithm>
#include <cstdlib>

#include "board/boot/boot_entries.h"
#include "board/boot/fast_boot.h"
#include "board/forms/driver/deletable_options.h"
#include "board/forms/driver/forms_driver.h"
#include "board/switches.h"
#include "platform/boot_manager.h"
#include "platform/setup_variable.h"
#include "sandbox/drive.h"
#include "sandbox/firmware_volume.h"
#include "sandbox/machine.h"
#include "sandbox/variables.h"
#include "tests/fuzz/lasting_state.h"
#include "tests/support/engine_fixture.h"
#include "uefi/byte_reader.h"
#include "uefi/global_variables.h"

namespace {

constexpr uefi::Variable kOfferedDevices{u"OfferedBootDevices", board::kBoardGuid,
                                         uefi::kStoredBoot};

/// The variables that the input fills, in its order.
const uefi::Variable kFilled[] = {
    {u"Boot0000", EFI_GLOBAL_VARIABLE},
    {u"Boot0001", EFI_GLOBAL_VARIABLE},
    {u"Boot0002", EFI_GLOBAL_VARIABLE},
    uefi::kBootOrder,
    kOfferedDevices,
    {u"Driver0000", EFI_GLOBAL_VARIABLE},
    {u"Driver0001", EFI_GLOBAL_VARIABLE},
};

void Require(bool condition) {
  if (!condition) std::abort();
}

bool SameTexts(const board::Texts& a, const board::Texts& b) {
  return std::ranges::equal(a, b, [](const uefi::StringText& x, const uefi::StringText& y) {
    return x.id == y.id && x.text == y.text;
  });
}

/// A board with one bootable disk, the shell, a fast boot asked for, and rows for deleting the
/// first three boot options and the first two driver options.
std::vector<sandbox::StoredVariable> StartMachine() {
  sandbox::AddFirmwareSection(platform::kShellFile, EFI_SECTION_RAW, uefi::Bytes{1});
  test::StartBoard();
  sandbox::Drive& disk = sandbox::Drive::AddDisk(0);
  disk.label = u"A";
  disk.Put(u"\\EFI\\BOOT\\BOOTX64.EFI", uefi::Bytes{1});

  auto setup = platform::ReadSetupVariable();
  Require(setup.has_value());
  setup->fast_boot = 1;
  Require(!EFI_ERROR(platform::SetupVariable::kVariable.WriteAs(*setup)));
  Require(!EFI_ERROR(uefi::kBootOrder.Write(uefi::ElementBytes(std::vector<uint16_t>{0, 1, 2}))));
  Require(!EFI_ERROR(uefi::kDriverOrder.Write(uefi::ElementBytes(std::vector<uint16_t>{0, 1}))));
  Require(!EFI_ERROR(board::UpdateOptionPlaces()));
  return sandbox::Variables();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::CheckLeaksAtTheEndOnly(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<sandbox::StoredVariable> kFreshStore = StartMachine();
  sandbox::Variables() = kFreshStore;
  // Each input names other options, and the lists of all the names ever read and written would grow
  // without end, as would the log of all inputs.
  sandbox::ForgetVariableAccesses();
  sandbox::ForgetReports();
  uefi::ByteReader input({data, size});
  for (const uefi::Variable& variable : kFilled) {
    const uefi::ByteView value = input.Take(input.U8());
    value.empty() ? static_cast<void>(variable.Delete()) : static_cast<void>(variable.Write(value));
  }

  static_cast<void>(board::PlanFastBoot());
  board::Texts names;
  board::OfferOptionsForDeletion(names);
  // The strings stay from the input before, and giving them the same texts again would only
  // export and parse the forms' strings in every language once more.
  static board::Texts shown;
  if (!SameTexts(names, shown)) {
    board::SetTexts(names);
    shown = std::move(names);
  }
  if (EFI_ERROR(board::RefreshBootEntries())) return 0;
  const uefi::Bytes order = uefi::kBootOrder.Read().value_or({});
  Require(!EFI_ERROR(board::RefreshBootEntries()));
  Require(uefi::kBootOrder.Read().value_or({}) == order);
  return 0;
}
