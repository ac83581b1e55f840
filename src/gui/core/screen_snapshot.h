#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "gui/core/bitmap.h"
#include "uefi/protocol/graphics_output.h"

namespace gui {

/// The display: copies pixels to it, and saves and restores the whole of it.
class CScreenSnapshot {
 public:
  static CScreenSnapshot& Instance();

  /// Room that the pages keep for themselves.
  using PageTable = std::array<int32_t, 256>;

  /// Also drops the saved copy, and sets every entry of the page tables to -1.
  void SetDisplay(EFI_GRAPHICS_OUTPUT_PROTOCOL* display);
  EFI_GRAPHICS_OUTPUT_PROTOCOL* GetDisplay() const { return display_; }
  int GetWidth() const;
  int GetHeight() const;

  void Save();
  /// The copy stays for later restores.
  void Restore();

  /// Copies parts of `pixels`, which has the size of the display, to the same places on it.
  void BltRects(std::span<const Rect> rects, const Bitmap& pixels);

  std::array<PageTable, 2> page_tables = {};

 private:
  EFI_GRAPHICS_OUTPUT_PROTOCOL* display_ = nullptr;
  Ref<Bitmap> saved_;
};

}  // namespace gui
