// The board's lighting (`SetupLedData`) as the NVRAM holds it: read into setup's values through the
// board's driver, shown by the lighting switches, switched as the lighting popup does, and written
// back as a save writes it. The first byte is the mode that is chosen; what is saved holds it in
// both of its places.

#include <cstdlib>

#include "engine/driver/variable_buffer.h"
#include "engine/question_value.h"
#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "gui/pages/board/cached_settings.h"
#include "platform/led_settings.h"
#include "sandbox/variables.h"
#include "tests/fuzz/lasting_state.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::SetupLedData;

struct Machine {
  std::vector<sandbox::StoredVariable> store;
  engine::VariableCache values;
  engine::VariableIndex lighting;
  /// The questions on the variable.
  std::vector<const engine::ControlInfo*> switches;
};

Machine StartMachine() {
  test::StartEngine();
  test::BeginSetupRun();
  if (EFI_ERROR(engine::InstallVariableBufferProtocol())) std::abort();
  const auto lighting = engine::FindVariable(SetupLedData::kName, SetupLedData::kGuid);
  if (!lighting) std::abort();
  Machine machine{sandbox::Variables(), engine::CurrentValues, *lighting, {}};
  for (const engine::PageInfo& page : engine::Pages()) {
    for (const engine::ControlInfo* control : page.controls) {
      if (control->variable == *lighting) machine.switches.push_back(control);
    }
  }
  if (machine.switches.empty()) std::abort();
  return machine;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::CheckLeaksAtTheEndOnly(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Machine kFresh = StartMachine();
  if (size == 0) return 0;
  sandbox::Variables() = kFresh.store;
  engine::CurrentValues = kFresh.values;
  SetupLedData::kVariable.Write({data + 1, size - 1});

  engine::RefreshCachedVariable(kFresh.lighting);
  for (const engine::ControlInfo* control : kFresh.switches)
    static_cast<void>(engine::ReadQuestionNumber(*control));
  auto* lighting = gui::CachedSettings<SetupLedData>();
  const uint8_t mode = data[0] & 1;
  if (lighting) lighting->while_running = lighting->while_asleep = mode;
  // Written back as saving writes each variable; the other variables are no outside bytes.
  if (!lighting ||
      EFI_ERROR(engine::VarSetValue(kFresh.lighting, engine::CachedVariable(kFresh.lighting))))
    return 0;

  const uefi::Bytes saved = SetupLedData::kVariable.Read().value_or({});
  if (saved.size() != sizeof(SetupLedData) || saved[0] != mode || saved[3] != mode) std::abort();
  return 0;
}
