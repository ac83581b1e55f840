// The two overclocking form drivers. They are alike but for how they name a setting to the
// processor maker's firmware, and a board carries one of them.
#pragma once

#include "ocforms/pyx_setup.h"

namespace ocforms {

EFI_STATUS OcFormsItemEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);
EFI_STATUS OcFormsTokenEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);

using ApplySettings = EFI_STATUS (*)(const PyxSetup& record);

/// Brings the variable up to date and publishes the forms. `apply` runs after every save.
EFI_STATUS PyxDriverMain(ApplySettings apply);

}  // namespace ocforms
