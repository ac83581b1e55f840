#pragma once

#include <cstdint>

#include "platform/post_manager.h"
#include "post/screen/graphics.h"
#include "uefi/pool.h"

// The logo screen of quiet boot.
namespace post {

// The members of `HOOK_POST_LOGO_SCREEN`.

/// The logo, the badges, the BGRT and the line that names the setup keys.
void ShowPostLogoScreen();
/// Blanks that line when the system integrator does not want it.
void HideSetupKeyLine();
/// The picture that stands in for that line on a very large screen.
void ShowUhdPostImage();
void HideUhdPostImage();

/// Draws the picture that another driver offers through `LogoImageProtocol`.
EFI_STATUS ShowLogoImageProtocolPicture();

/// Draws the text screen's logo at x and y and returns its height; 0 when there is none.
size_t ShowTextScreenLogo(intptr_t x, intptr_t y);

/// The raw section of a firmware file, from the first volume that has one.
uefi::Result<uefi::PoolBuffer> ReadFvFileRawSection(const EFI_GUID& file);

/// Draws one line in the console's font on the logo screen.
EFI_STATUS PostDrawGraphicText(const char16_t* text, intptr_t x, intptr_t y,
                               platform::Placement placement, Pixel foreground, Pixel background);

}  // namespace post
