#pragma once

#include <string>
#include <string_view>

#include "tui/popup.h"

namespace tui {

/// A labelled one-line text field. Its column is that of its opening bracket.
class TuiPopupEdit : public TuiPopup {
 public:
  /// `text` must not be longer than `max_length`.
  TuiPopupEdit(std::u16string_view label, std::u16string_view text, size_t max_length, bool masked);
  ~TuiPopupEdit() override;

  const std::u16string& text() const { return text_; }
  /// The column behind the text.
  size_t CursorColumn() const;

  void Draw() override;
  void HandleAction(const TuiInputEvent& event) override;
  EFI_STATUS SetFocus(bool focus) override {
    focus_ = focus;
    return EFI_SUCCESS;
  }

 private:
  std::u16string ShownText() const;
  void Type(const platform::KeyRecord& key);

  std::u16string label_;
  std::u16string text_;
  size_t max_length_;
  bool masked_;
};

}  // namespace tui
