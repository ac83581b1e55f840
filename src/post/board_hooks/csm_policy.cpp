#include "post/board_hooks/csm_policy.h"

#include "platform/board_services.h"
#include "platform/boot_manager.h"
#include "platform/engine_variables.h"
#include "platform/secure_boot.h"
#include "platform/setup_variable.h"
#include "post/board_hooks/unsaved_value.h"
#include "uefi/event.h"

namespace post {
namespace {

using platform::CsmDevicePolicy;
using platform::CsmMode;
using platform::SetupVariable;

CsmMode state_at_start = CsmMode::Enabled;
bool csm_forced = false;
uefi::Event next_save;

void ApplyAutomaticSetting(SetupVariable& setup) {
  const uint8_t* secure_boot = FindUnsavedValue<uint8_t>(platform::kSecureBootSetup);
  const bool secure_boot_wanted = secure_boot && *secure_boot == 1;
  setup.csm_state = secure_boot_wanted && !csm_forced ? CsmMode::Disabled : CsmMode::Enabled;
  setup.csm_boot_filter = 0;
  setup.csm_network = CsmDevicePolicy::LegacyOnly;
  setup.csm_storage = CsmDevicePolicy::LegacyOnly;
  setup.csm_video = CsmDevicePolicy::Ignore;
  setup.csm_other_pci = CsmDevicePolicy::LegacyOnly;
}

void CsmPolicySync(EFI_EVENT, void*) {
  next_save.Close();
  SetupVariable* setup = FindUnsavedValue<SetupVariable>(SetupVariable::kVariable);
  if (!setup) return;

  if (setup->csm_setting == CsmMode::Auto) {
    ApplyAutomaticSetting(*setup);
  } else {
    setup->csm_state = setup->csm_setting;
  }
  // The default orders were made without the legacy devices.
  if (state_at_start == CsmMode::Disabled && setup->csm_state == CsmMode::Enabled) {
    platform::kDefaultBootOrder.Delete();
    platform::kDefaultLegacyDevOrder.Delete();
  }
}

}  // namespace

void CsmPolicyHook() {
  platform::kVgaNotFoundFlag.Delete();
  const std::optional<SetupVariable> setup = platform::ReadSetupVariable();
  state_at_start = setup ? setup->csm_state : CsmMode::Enabled;
  csm_forced = platform::kForceCsmEnable.Exists();
  next_save = uefi::Event::OnProtocol(platform::BootOrderSyncSignal, CsmPolicySync).value_or({});
}

}  // namespace post
