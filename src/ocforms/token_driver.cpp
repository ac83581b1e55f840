#include "ocforms/driver.h"
#include "ocforms/settings.h"
#include "platform/overclocking.h"
#include "uefi/handle.h"

namespace ocforms {
namespace {

using Overclocking = platform::OlmOverclockingProtocol;

void SetToken(Overclocking& overclocking, const Setting& setting) {
  const auto set = [&](auto setter) {
    setter(&overclocking, Overclocking::kSetupMode, setting.token, setting.value);
  };
  switch (setting.token_type) {
    case TokenType::None: return;
    case TokenType::Boolean: return set(overclocking.SetBoolean);
    case TokenType::U8: return set(overclocking.Set8);
    case TokenType::U16: return set(overclocking.Set16);
  }
}

EFI_STATUS ApplyPyxSettingsByToken(const PyxSetup& record) {
  auto* overclocking = uefi::Locate<Overclocking>();
  if (!overclocking) return EFI_NOT_FOUND;
  RETURN_IF_ERROR(overclocking->Open(overclocking));
  overclocking->SelectMode(overclocking, Overclocking::kSetupMode);
  for (const Setting& setting : SettingsToApply(record)) SetToken(*overclocking, setting);
  overclocking->Commit(overclocking);
  overclocking->Close(overclocking);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS OcFormsTokenEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  return PyxDriverMain(ApplyPyxSettingsByToken);
}

}  // namespace ocforms
