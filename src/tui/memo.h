#pragma once

#include <string>
#include <string_view>

#include "tui/drawing.h"
#include "tui/object.h"

namespace tui {

/// A text of several lines, wrapped to the control's width and cut at its height.
class TuiMemo : public TuiControl {
 public:
  /// Takes the record whose condition decides whether and how the memo is drawn, the scheme's
  /// memo colours and the record's refresh interval as the tick countdown.
  EFI_STATUS Initialize(const engine::ControlInfo& record) override;

  void SetText(std::u16string_view text) { text_ = text; }
  void SetJustify(Alignment alignment) { alignment_ = alignment; }

  /// The number of lines that the text takes at the memo's width.
  EFI_STATUS GetControlHeight(size_t& height) const override;

  /// A memo only shows; nobody chooses anything in it.
  EFI_STATUS SetCallback(OwnerCallback, void*, void*) override { return EFI_UNSUPPORTED; }

  /// Draws nothing while the record's condition suppresses it, and greys the text out while the
  /// condition does.
  void Draw() override;

  /// The ticks before the memo is drawn again; 0 for never.
  uint8_t tick_countdown() const { return tick_countdown_; }

 private:
  std::u16string text_;
  Alignment alignment_ = Alignment::Left;
  uint8_t tick_countdown_ = 0;
};

}  // namespace tui
