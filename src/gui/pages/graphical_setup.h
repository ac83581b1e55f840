// The door of the graphical setup. POST and `SendForm` come in through `EnterGraphicalSetup`, which
// engine/front_end.h declares.
#pragma once

#include "platform/setup_variable.h"

namespace gui {

/// The integrator's switches, as they stood when the setup pages were last started.
inline platform::SIBoardItemControl BoardItemControl{};

/// Once per boot: tells the other drivers that setup is entered, and asks for the password.
void PrepareGraphicalSetup();

/// Shows the setup pages, parsing the form sets and building the pages first if need be. If that
/// fails, setup ends with the failure.
void StartGraphicalSetup();

/// Ends setup after this pass of the event loop. The machine resets if `engine::ResetOnExit` is
/// set.
void LeaveGraphicalSetup();

/// Makes the language on the screen follow the language variable in the cache.
void ApplyCachedLanguage();

/// Notes the language on the screen as the one that has been saved.
void TakeUiLanguageSnapshot();

/// Undoes a change of language that was not saved, and hides the on-screen keypad.
void CleanupGraphicalSetup();

}  // namespace gui
