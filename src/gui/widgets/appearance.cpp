#include "gui/widgets/appearance.h"

#include "gui/core/text.h"

namespace gui {

void LookPicture::ShowOn(CView& view) const {
  if (!IsSet()) return;
  view.SetShowImage(true);
  if (path.empty()) {
    view.SetImageById(package, id);
  } else {
    view.SetImageFromPath(path);
  }
}

void Appearance::ApplyFontTo(CText& text) const {
  if (font) text.font_key = font;
  if (font_size != 0) text.font_size = font_size;
  text.GetView()->Invalidate();
}

}  // namespace gui
