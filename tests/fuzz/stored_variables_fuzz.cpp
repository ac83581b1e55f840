// The first byte picks a variable that the board, boot or setup reads, the rest is what it holds.
// of it then runs, on a machine whose store is otherwise as the board leaves it.

#include <cstdlib>
#include <functional>
#include <vector>

#include "board/forms/driver/forms_driver.h"
#include "board/forms/variables.h"
#include "board/security/security_drivers.h"
#include "board/switches.h"
#include "engine/languages.h"
#include "engine/package_strings.h"
#include "platform/boot_flow.h"
#include "platform/fan_settings.h"
#include "platform/fans/fan_presets.h"
#include "platform/passwords.h"
#include "platform/secure_boot.h"
#include "platform/setup_variable.h"
#include "post/flow/boot_flow.h"
#include "post/flow/hot_keys.h"
#include "post/screen/quiet_boot.h"
#include "post/security/passwords.h"
#include "post/security/secure_boot_state.h"
#include "sandbox/machine.h"
#include "sandbox/variables.h"
#include "tests/fuzz/lasting_state.h"
#include "tests/support/engine_fixture.h"
#include "uefi/global_variables.h"
#include "utilities/changes/change_log.h"
#include "utilities/vendor_guid.h"

namespace {

using platform::Brisa;
using platform::BrisaConfig;

void ReadKeyDatabases() {
  board::PublishKeyStates();
  post::UpdateSecureVarPresent();
  post::PublishSecureBootModes();
}

void ReadFans() {
  const Brisa brisa = Brisa::kVariable.ReadAs<Brisa>().value_or(Brisa{});
  const BrisaConfig config = BrisaConfig::kVariable.ReadAs<BrisaConfig>().value_or(BrisaConfig{});
  for (size_t fan = 0; fan < platform::kFanCount; ++fan) {
    platform::FanPresets presets = platform::BlankFanPresets(fan);
    platform::LoadFanPresets(presets, fan, brisa, config);
  }
}

void ReadHotKeys() {
  post::LoadBootHotKeys();
  static_cast<void>(post::HotKeyBootOption());
  post::ClearBootHotKeys();
}

void ReadPasswords() {
  static_cast<void>(post::GetInstalledPasswords());
  static_cast<void>(post::ReadQuietBootSetting());
}

void ReadLanguages() {
  engine::LoadLanguageList();
  static_cast<void>(engine::GetPlatformLangAscii(/*read_again=*/true));
}

/// As the board's drivers start, and its forms driver completes its stores.
void ReadSwitches() {
  for (const char* name : {"legacy-bios", "no-forms", "password-on-request", "m2-pcie"})
    static_cast<void>(board::SwitchedOn(name));
}

void CompleteBoardStores() { board::CreateVariables(); }

struct Stored {
  uefi::Variable variable;
  void (*read)();
};

const Stored kRead[] = {
    {platform::kKeyDatabases[0].variable, ReadKeyDatabases},
    {platform::kKeyDatabases[3].variable, ReadKeyDatabases},
    {platform::kKeyDatabases[3].defaults, ReadKeyDatabases},
    {platform::kKeyDatabases[4].variable, ReadKeyDatabases},
    {platform::kKeyDatabases[5].variable, ReadKeyDatabases},
    {platform::kPcrBitmap, [] { post::PcrBankControls(); }},
    {utilities::kBiosEventLog, [] { static_cast<void>(utilities::ReadStoredChangeLog()); }},
    {Brisa::kVariable, ReadFans},
    {BrisaConfig::kVariable, ReadFans},
    {platform::FanCalibrateData::kVariable, ReadFans},
    {platform::FanCalibrateFlag::kVariable, ReadFans},
    {platform::SetupHWMFeatures::kVariable, ReadFans},
    {{u"Key0000", EFI_GLOBAL_VARIABLE}, ReadHotKeys},
    {{u"BootOptionSupport", EFI_GLOBAL_VARIABLE}, ReadHotKeys},
    {platform::ZebKwoSetup::kVariable, ReadPasswords},
    {uefi::kPlatformLang, ReadLanguages},
    {{u"PlatformLangCodes", EFI_GLOBAL_VARIABLE}, ReadLanguages},
    {{platform::kBootFlowName, platform::kBootFlowGuid}, [] { post::ReadBootFlow(); }},
    {{u"OsIndications", EFI_GLOBAL_VARIABLE}, [] { post::CheckOsIndications(); }},
    {platform::kKeyDatabases[1].variable, ReadKeyDatabases},
    {platform::kKeyDatabases[2].variable, ReadKeyDatabases},
    {platform::kKeyDatabases[0].defaults, ReadKeyDatabases},
    {platform::kKeyDatabases[4].defaults, ReadKeyDatabases},
    {platform::kKeyDatabases[5].defaults, ReadKeyDatabases},
    {board::kSwitches, ReadSwitches},
};

// make_fuzz_seeds puts the board's stores behind the bytes that follow.
static_assert(std::size(kRead) == 25);

/// Each variable above, and each store that the board's forms driver completes.
const std::vector<Stored> kStored = [] {
  std::vector<Stored> stored(std::begin(kRead), std::end(kRead));
  for (const board::BuiltInVariable& built_in : board::kBuiltInVariables) {
    if (built_in.kept == board::Kept::ByDriver)
      stored.push_back({built_in.variable, CompleteBoardStores});
  }
  return stored;
}();

std::vector<sandbox::StoredVariable> StartMachine() {
  test::StartEngine();
  test::BeginSetupRun();
  return sandbox::Variables();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::CheckLeaksAtTheEndOnly(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<sandbox::StoredVariable> kFreshStore = StartMachine();
  if (size == 0) return 0;
  sandbox::Variables() = kFreshStore;
  // The board's readers write what they read, and the lists of the names written and read would
  // grow with every input, as would the log.
  sandbox::ForgetVariableAccesses();
  sandbox::ForgetReports();
  const Stored& stored = kStored[data[0] % kStored.size()];
  stored.variable.Write({data + 1, size - 1});
  stored.read();
  return 0;
}
