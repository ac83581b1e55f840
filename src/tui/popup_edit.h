#pragma once

#include <string>
#include <string_view>

#include "tui/popup.h"

namespace tui {

/// What an edit hands its owner on Enter; on Escape the owner gets null.
struct TuiEditResult {
  /// Of the control record that the edit was initialised with; 0 without one.
  engine::VariableIndex variable = 0;
  uint16_t offset = 0;
  uint16_t width = 0;
  /// The edited text, which lives as long as the edit.
  const char16_t* text = nullptr;
};

enum class EditType : uint8_t {
  Plain = 0,
  /// Shows '*' for each character, and takes only printable ASCII.
  Masked = 1,
};

/// A labelled text field. Its column is that of its opening bracket; a text longer than the
/// field's width wraps onto the rows of its height.
class TuiPopupEdit : public TuiPopup {
 public:
  /// `text` must not be longer than `max_length`.
  TuiPopupEdit(std::u16string_view label, std::u16string_view text, size_t max_length);
  ~TuiPopupEdit() override;

  const std::u16string& text() const { return text_; }
  void SetType(EditType type) { masked_ = type == EditType::Masked; }
  /// Replaces the text, and forgets what an Escape would have gone back to.
  void SetText(std::u16string_view text);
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
  /// Before the first change of an edit, the text is kept for Escape.
  void KeepUndoCopy();
  void Accept();
  void Undo();

  std::u16string label_;
  std::u16string text_;
  /// Empty until the first change: an Escape before it leaves an empty field.
  std::u16string undo_;
  size_t max_length_;
  bool masked_ = false;
};

}  // namespace tui
