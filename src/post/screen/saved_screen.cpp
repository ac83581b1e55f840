#include "post/screen/saved_screen.h"

#include <new>

#include "engine/post_context.h"
#include "post/screen/console.h"
#include "uefi/system_table.h"

namespace post {

SavedScreen CopyGopScreen() {
  const std::optional<PixelSize> size = GetGopModeSize();
  if (!size) return {};
  std::unique_ptr<Pixel[]> pixels(new (std::nothrow) Pixel[size->width * size->height]);
  if (!pixels || EFI_ERROR(Gop->Blt(Gop, pixels.get(), EfiBltVideoToBltBuffer, 0, 0, 0, 0,
                                    size->width, size->height, 0))) {
    return {};
  }
  return {*size, std::move(pixels)};
}

void PasteGopScreen(const SavedScreen& saved) {
  if (!saved.pixels || !Gop) return;
  if (GetGopModeSize() != saved.size) SetClosestGraphicsMode(saved.size);
  Gop->Blt(Gop, saved.pixels.get(), EfiBltBufferToVideo, 0, 0, 0, 0, saved.size.width,
           saved.size.height, 0);
}

SavedScreen SaveGopScreen() {
  return FindGraphicsOutput() && engine::post_context.QuietBoot ? CopyGopScreen() : SavedScreen{};
}

void RestoreGopScreen(const SavedScreen& saved) {
  if (saved.pixels) SwitchConsoleToGraphics();
  PasteGopScreen(saved);
  if (gST->ConOut && (!engine::post_context.QuietBoot || !Gop)) ReplaceLogoWithTextScreen();
}

}  // namespace post
