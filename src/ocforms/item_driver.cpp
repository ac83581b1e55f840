/*
 * Supplies the driver entry whose settings reach the firmware as numbered items, through the
 * overclocking protocol.
 */
#include "ocforms/driver.h"
#include "ocforms/settings.h"
#include "platform/overclocking.h"
#include "uefi/handle.h"

namespace ocforms {
namespace {

EFI_STATUS ApplyPyxSettings(const PyxSetup& record) {
  auto* overclocking = uefi::Locate<platform::OlmOverclockingProtocol>();
  if (!overclocking) return EFI_NOT_FOUND;
  for (Setting& setting : SettingsToApply(record)) {
    uint64_t value = setting.value;
    // Settings without an item number have no counterpart in this interface and are passed over.
    // Commit follows once, after the whole list has been handed over.
    if (setting.item != kNoItem)
      overclocking->SetItem(overclocking, setting.item, &setting.size, &value);
  }
  overclocking->Commit(overclocking);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS OcFormsItemEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  return PyxDriverMain(ApplyPyxSettings);
}

}  // namespace ocforms
