#pragma once

#include <string>
#include <string_view>

#include "tui/drawing.h"
#include "tui/object.h"

namespace tui {

/// A text of several lines, wrapped to the control's width and cut at its height.
class TuiMemo : public TuiControl {
 public:
  void SetText(std::u16string_view text) { text_ = text; }
  void SetJustify(Alignment alignment) { alignment_ = alignment; }

  /// The number of lines that the text takes at the memo's width.
  EFI_STATUS GetControlHeight(size_t& height) const override;

  /// A memo only shows; nobody chooses anything in it.
  EFI_STATUS SetCallback(OwnerCallback, void*, void*) override { return EFI_UNSUPPORTED; }

  void Draw() override;

 private:
  std::u16string text_;
  Alignment alignment_ = Alignment::Left;
};

}  // namespace tui
