#pragma once

#include <optional>
#include <string>

#include "gui/core/image_cache.h"
#include "gui/core/view.h"
#include "gui/widgets/widget_codes.h"

namespace gui {

class CText;

/// The picture of one look: a file or, without a path, a picture of an image package.
struct LookPicture {
  std::string path;
  EFI_GUID package = GuiImagePackageGuid;
  uint16_t id = 0;

  bool IsSet() const { return !path.empty() || id != 0; }
  /// Makes `view` draw this picture. Does nothing when none is set.
  void ShowOn(CView& view) const;
};

/// What a style says about a control's colours, pictures and font. A colour of 0 is "not set".
struct Appearance {
  /// Of text until a style says otherwise.
  static constexpr Color kPlainText = 0xFF404040;

  /// Gives `text` the font and the size, each if it is set.
  void ApplyFontTo(CText& text) const;

  PerLook<Color> text_colours = {.normal = kPlainText};
  PerLook<Color> backgrounds;
  PerLook<Color> borders = {.normal = kWhite, .focused = 0xFFF2B700, .hover = 0xFFF2B700};
  PerLook<Color> fills = {
      .normal = 0x33FFFFFF, .focused = 0x33FFFFFF, .disabled = 0x0CFFFFFF, .hover = 0x33FFFFFF};
  /// For a control that is marked but not focused.
  Color marked_text_colour = 0;
  PerLook<LookPicture> images;
  PerLook<LookPicture> icons;
  std::string secondary_text;
  std::optional<EFI_GUID> font;
  int font_size = 0;
};

}  // namespace gui
