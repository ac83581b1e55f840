// `DefaultBootOrder` and `DefaultDriverOrder`, the orders that loading the defaults restores: built
// into the defaults, loaded into setup's values, and the boot entries named from them. The first
// byte is the size of the boot order that follows; the rest is the driver order.

#include <algorithm>

#include "engine/defaults.h"
#include "engine/exit_actions.h"
#include "engine/variable_cache.h"
#include "platform/engine_variables.h"
#include "post/boot/boot_entries.h"
#include "post/boot/boot_options.h"
#include "sandbox/variables.h"
#include "tests/fuzz/lasting_state.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/load_options.h"
#include "uefi/global_variables.h"

namespace {

/// What the machine holds once setup has started: the orders are all that an input changes.
struct SetupState {
  std::vector<sandbox::StoredVariable> store;
  engine::VariableCache standard_defaults;
  engine::VariableCache manufacturing_defaults;
  engine::VariableCache current_values;
};

SetupState StartMachine() {
  test::StartEngine();
  test::StoreOption(u"Boot0000", {.path = uefi::DevicePath().Append(uefi::BbsNode{2, 0})});
  test::StoreOption(u"Boot0001");
  test::StoreOption(u"Driver0000");
  test::StoreOrder({0, 1});
  test::StoreOrder({0}, uefi::kDriverOrder);
  test::BeginSetupRun();
  return {sandbox::Variables(), engine::StandardDefaults, engine::ManufacturingDefaults,
          engine::CurrentValues};
}

/// Reading the stored values and the default stores again would give the same caches each time.
void ResetMachine(const SetupState& state) {
  sandbox::Variables() = state.store;
  engine::StandardDefaults = state.standard_defaults;
  engine::ManufacturingDefaults = state.manufacturing_defaults;
  engine::CurrentValues = state.current_values;
}

void WriteOrDelete(const uefi::Variable& variable, uefi::ByteView value) {
  if (value.empty()) {
    variable.Delete();
  } else {
    variable.Write(value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::CheckLeaksAtTheEndOnly(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const SetupState kStarted = StartMachine();
  if (size == 0) return 0;
  ResetMachine(kStarted);
  const uefi::ByteView input(data + 1, size - 1);
  const size_t boot_order_size = std::min<size_t>(data[0], input.size());
  WriteOrDelete(platform::kDefaultBootOrder, input.first(boot_order_size));
  WriteOrDelete(platform::kDefaultDriverOrder, input.subspan(boot_order_size));

  engine::LoadDefaultOrders();
  engine::LoadDefaultsIntoPages(engine::StandardDefaults, nullptr);
  for (size_t entry = 0; entry <= post::CountBootEntries(); ++entry) {
    post::GetBootEntryName(entry, post::EntryOrder::BootOrder);
    post::IsBootEntryDisabled(entry);
  }
  return 0;
}
