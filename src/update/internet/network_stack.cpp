// Switching the firmware's network drivers on, which takes a restart.

#include "platform/network_stack.h"

#include "engine/hii_strings.h"
#include "platform/boot_flow.h"
#include "platform/setup_variable.h"
#include "strings/driver.h"
#include "update/internet_update.h"
#include "update/prompts.h"

namespace update {
namespace {

using platform::CsmDevicePolicy;
using platform::NetworkStackVar;
using platform::SetupVariable;

bool IsNetworkStackEnabled() {
  const auto stack = NetworkStackVar::kVariable.ReadAs<NetworkStackVar>();
  const auto setup = SetupVariable::kVariable.ReadAs<SetupVariable>();
  const bool left_to_csm = setup && setup->csm_state == platform::CsmMode::Enabled &&
                           setup->csm_network != CsmDevicePolicy::UefiOnly;
  return stack && stack->enabled == 1 && !left_to_csm;
}

EFI_STATUS EnableNetworkStack() {
  uint32_t attributes = 0;
  // A `Setup` that cannot be read must not be overwritten with zeros.
  if (auto setup = SetupVariable::kVariable.ReadAs<SetupVariable>(&attributes)) {
    setup->csm_network = CsmDevicePolicy::UefiOnly;
    RETURN_IF_ERROR(SetupVariable::kVariable.WithAttributes(attributes).WriteAs(*setup));
  }
  attributes = NetworkStackVar::kVariable.attributes;
  auto stack = NetworkStackVar::kVariable.ReadAs<NetworkStackVar>(&attributes).value_or({});
  stack.enabled = 1;
  RETURN_IF_ERROR(NetworkStackVar::kVariable.WithAttributes(attributes).WriteAs(stack));
  return platform::kEnterQivUpdate.WriteAs(uint8_t{1});
}

}  // namespace

bool EnsureNetworkStack() {
  if (IsNetworkStackEnabled()) return true;
  if (!Ask(str::EnableNetworkTitle, engine::OwnText(str::EnableNetworkQuestion))) return false;
  if (!EFI_ERROR(EnableNetworkStack())) ColdReset();
  Tell(str::NetworkStackNotEnabled);
  return false;
}

}  // namespace update
