#include "gui/core/screen_snapshot.h"

namespace gui {
namespace {

void Transfer(EFI_GRAPHICS_OUTPUT_PROTOCOL* display, EFI_GRAPHICS_OUTPUT_BLT_OPERATION direction,
              const Bitmap& bitmap, const Rect& rect) {
  auto* pixels = reinterpret_cast<const EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(bitmap.Row(0));
  display->Blt(display, const_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(pixels), direction, rect.left,
               rect.top, rect.left, rect.top, rect.Width(), rect.Height(),
               bitmap.Width() * sizeof(Pixel));
}

}  // namespace

CScreenSnapshot& CScreenSnapshot::Instance() {
  static auto& snapshot = *new CScreenSnapshot;
  return snapshot;
}

void CScreenSnapshot::SetDisplay(EFI_GRAPHICS_OUTPUT_PROTOCOL* display) {
  display_ = display;
  saved_ = nullptr;
  for (PageTable& table : page_tables) table.fill(-1);
}

int CScreenSnapshot::GetWidth() const {
  return display_ ? static_cast<int>(display_->Mode->Info->HorizontalResolution) : 0;
}

int CScreenSnapshot::GetHeight() const {
  return display_ ? static_cast<int>(display_->Mode->Info->VerticalResolution) : 0;
}

void CScreenSnapshot::Save() {
  // The old copy goes first, so that there need not be memory for two.
  saved_ = nullptr;
  saved_ = Bitmap::Create(GetWidth(), GetHeight());
  if (saved_) Transfer(display_, EfiBltVideoToBltBuffer, *saved_, saved_->Bounds());
}

void CScreenSnapshot::Restore() {
  if (saved_) Transfer(display_, EfiBltBufferToVideo, *saved_, saved_->Bounds());
}

void CScreenSnapshot::BltRects(std::span<const Rect> rects, const Bitmap& pixels) {
  if (!display_) return;
  for (const Rect& rect : rects) Transfer(display_, EfiBltBufferToVideo, pixels, rect);
}

}  // namespace gui
