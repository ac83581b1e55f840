// The BIOS update page. It opens through `gui::tools::EnterQivFlash`, and is then the current page.
#pragma once

#include <cstdint>
#include <string>

namespace update {

/// Captions the internet button "Internet (Online)" or "Internet (Offline)".
void ShowInternetStatus(bool online);

/// Fills the file card with what the flash interface says of the image that it has accepted.
void ShowNewBiosInfo();

/// Puts the progress bar in the place of the key help, and draws the screen.
void ShowFlashProcessing();
/// Moves the bar and draws the screen.
void ShowFlashProgress(uint32_t done, uint32_t total);
/// Brings the key help back.
void HideFlashProgress();

}  // namespace update
