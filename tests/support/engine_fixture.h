#pragma once

// The board's drivers and the setup browser, started in the sandbox as the firmware starts them.

#include "engine/setup_data.h"
#include "uefi/base.h"

namespace test {

inline constexpr EFI_GUID kSetupBrowserFile = "8D2F41C6-5A7E-4B93-B0C8-3E97A1D65F24"_guid;

/// Starts the board's early drivers, its forms among them. There is no console yet.
void StartBoard();

/// The generated setup-data section, with the GUID that it starts with.
uefi::Bytes SetupDataSection();

/// Starts the setup browser from the firmware volume, with that section unless it is empty.
EFI_STATUS StartSetupBrowser(uefi::ByteView section = SetupDataSection());

/// StartBoard and StartSetupBrowser, and then the language list as POST would load it.
void StartEngine();

/// What entering setup does before any page is shown: parses every form set, opens the forms and
/// builds the caches.
void BeginSetupRun();

/// The first control with that prompt among those of a package list; by default, the board's.
engine::ControlInfo& ControlWithPrompt(uint16_t prompt, EFI_HII_HANDLE handle = nullptr);

}  // namespace test
