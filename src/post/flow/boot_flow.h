#pragma once

#include <cstdint>
#include <optional>

#include "platform/boot_flow.h"

// The rules that say what each boot flow does before the POST wait and after the last boot option.
namespace post {

/// Names a page in a way that outlasts the parse of the form sets.
struct StartPage {
  uint16_t form_set_class;
  uint16_t subclass;
  uint16_t form_id;
};

/// The page that setup opens first, when a rule has chosen one.
inline constinit std::optional<StartPage> SetupStartPage;

/// The `BootFlow` variable; `Normal` when it is absent.
platform::BootFlow ReadBootFlow();
void WriteBootFlow(platform::BootFlow flow);

/// Applies the current flow's rule. `EFI_NOT_STARTED` asks to skip the wait, and `EFI_UNSUPPORTED`
/// to stay in setup.
EFI_STATUS ManageBootFlowEntry();

/// Says what to do when nothing has booted; `EFI_NOT_STARTED` asks to try again.
EFI_STATUS ManageBootFlowExit();

/// Turns the operating system's request for setup into a boot flow.
EFI_STATUS CheckOsIndications();

}  // namespace post
