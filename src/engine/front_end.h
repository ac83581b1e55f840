#pragma once

// What the engine asks of the graphical setup, which defines these functions.

#include "engine/records.h"
#include "platform/variable_buffer.h"

namespace engine::front_end {

/// Runs the graphical setup until the user leaves it.
EFI_STATUS EnterGraphicalSetup();

// Form sets that come and go while setup runs.

/// The page's form set is being removed, so its rows go; `page` still has its handle.
void RetireFormPage(const PageInfo& page);

/// Form sets have come, gone or changed: brings the page on the screen up to date.
void RebindFormPages();

/// Builds the nodes of the pages from `first` up to, but not including, `end`.
void BuildFormPage(size_t first, size_t end);

/// Finds or builds the page's node and makes it the current page. If there is no such page to
/// show and the current one was retired, any other takes over.
void ShowFormPage(PageNumber number);

// What a driver's action request can ask for.

/// Opens the parent of a sub-page, or asks whether to exit without saving.
EFI_STATUS LeaveCurrentPage();
void ConfirmSaveAndExit();
void ConfirmExitWithoutSaving();
void ConfirmResetWithoutSaving();

// What the variable-buffer protocol offers to the board.

/// The edit box's `EditStepKeyFlags`.
uint64_t GetUiEventWord();

/// Runs the notice dialog with an edit field over `text`, a buffer of `max_length` characters with
/// its terminating zero; null `strings` gives the standard wording.
void ShowNoticeDialog(EFI_HII_HANDLE strings, uint16_t title, uint16_t message, char16_t* text,
                      size_t max_length);

/// Runs the user-profile page. Without a drive it tells the user and returns EFI_LOAD_ERROR.
EFI_STATUS LaunchUserProfileTool(platform::ProfileCodec codec);

}  // namespace engine::front_end
