// Fills the boot manager's variables from the input, then the board's legacy BIOS refreshes the
// legacy order from them and setup loads, names, edits, saves and launches.

#include <fuzzer/FuzzedDataProvider.h>

#include "board/legacy/legacy_bios.h"
#include "engine/variable_cache.h"
#include "platform/boot_manager.h"
#include "post/boot/boot_entries.h"
#include "post/boot/disk_names.h"
#include "post/boot/launcher.h"
#include "post/boot/legacy_order.h"
#include "post/boot/order_editing.h"
#include "sandbox/drive.h"
#include "sandbox/variables.h"
#include "tests/fuzz/lasting_state.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/load_options.h"
#include "tests/support/sata_disk.h"
#include "uefi/signature_list.h"

namespace {

constexpr size_t kMaxValueSize = 160;

std::vector<sandbox::StoredVariable> StartMachine() {
  test::StartEngine();
  test::SataDisk::Add(0);
  test::SataDisk::Add(1);
  sandbox::Drive::AddDisk(0);
  board::InstallLegacyBios();
  // One sound legacy option lets every input reach the groups.
  test::StoreOption(u"Boot0000", {.path = uefi::DevicePath().Append(uefi::BbsNode{2, 0})});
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
  sandbox::VariableWrites().clear();
  static_cast<void>(uefi::ValidateSignatureList({data, size}));

  FuzzedDataProvider input(data, size);
  const auto next_value = [&] {
    return input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, kMaxValueSize));
  };
  for (const char16_t* name :
       {u"Boot0001", u"BootOrder", u"Boot0002", u"Driver0001", u"DriverOrder", u"Key0000"}) {
    uefi::Variable{name, EFI_GLOBAL_VARIABLE}.Write(next_value());
  }
  if (const uefi::Bytes order = next_value(); !order.empty())
    platform::kLegacyDevOrder.Write(order);
  platform::kDisabledDevs.Write(next_value());

  // The board brings the stored order in line with its disks at every boot, before setup reads it.
  board::RefreshLegacyDevOrder();
  post::LoadBootOptions();
  post::DecorateDiskBootOptionNames();
  engine::BuildVariableCache();
  for (size_t entry = 0; entry <= post::CountBootEntries(); ++entry) {
    post::GetBootEntryName(entry, post::EntryOrder::BootOrder);
    post::IsBootEntryDisabled(entry);
  }
  post::SelectLegacyBootOption(0);
  for (const auto order : {engine::var::kBootOrder, engine::var::kLegacyDevOrder}) {
    const uint8_t offset = input.ConsumeIntegral<uint8_t>();
    engine::WriteControlNumber(order, offset, input.ConsumeIntegral<uint16_t>());
  }
  post::SaveLegacyDevOrder();
  post::SortLegacyDevOrderByBootOrder(post::BuildDefaultLegacyDevOrder(next_value()).value_or({}));
  post::LaunchBootOptionByNumber(1, post::ReadBootOrder().value_or({}));
  return 0;
}
