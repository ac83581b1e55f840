#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "tui/dialogs.h"
#include "tui/key_map.h"
#include "tui/popup_edit.h"
#include "tui/text.h"
#include "uefi/event.h"
#include "uefi/protocol/simple_text_output.h"
#include "uefi/text.h"

namespace tui {
namespace {

using platform::EditFilter;
using platform::PostEditField;

/// What a row takes besides its label and its text.
constexpr size_t kRowMargin = 12;
constexpr size_t kTitleMargin = 8;

/// The field's text; nothing when the field is malformed or its text is too long.
std::optional<std::u16string_view> InitialText(const PostEditField& field) {
  if (!field.text || field.max_length == 0) return std::nullopt;
  for (size_t length = 0; length <= field.max_length; ++length) {
    if (field.text[length] == 0) return std::u16string_view(field.text, length);
  }
  return std::nullopt;
}

/// A window with one field on each row.
class FieldsBox : public TuiPopup {
 public:
  FieldsBox(std::span<PostEditField> fields, platform::EditValidator validator)
      : TuiPopup(Layout::Boxed), fields_(fields), validator_(validator) {}

  EFI_STATUS Load(EFI_HII_HANDLE strings, std::u16string_view title) {
    size_t widest_label = 0;
    size_t longest_text = 0;
    for (const PostEditField& field : fields_) {
      const auto text = InitialText(field);
      if (!text) return EFI_INVALID_PARAMETER;
      const std::u16string label = engine::HiiText(strings, field.label_id);
      auto& edit =
          edits_.emplace_back(std::make_unique<TuiPopupEdit>(label, *text, field.max_length));
      edit->SetType(field.masked ? EditType::Masked : EditType::Plain);
      widest_label = std::max(widest_label, TextWidth(label));
      longest_text = std::max<size_t>(longest_text, field.max_length);
    }
    SetTitle(title);
    SetDimensions(widest_label + longest_text + kRowMargin, fields_.size() + 2);
    field_offset_ = widest_label + kRowMargin / 2;
    if (TextWidth(title) > width_) {
      width_ = TextWidth(title) + kTitleMargin;
      field_offset_ = widest_label + (width_ - longest_text - widest_label - 2) / 2;
    }
    return width_ <= ScreenColumns - 2 && FitsScreen() ? EFI_SUCCESS : EFI_UNSUPPORTED;
  }

  /// True when the last field was accepted, false after Escape.
  bool Run() {
    SaveScreen();
    for (TuiAction action; current_ < edits_.size() && !cancelled_;) {
      if (action.HasPendingEvent()) action.ClearAction();
      Draw();
      FlushScreenBuffer();
      ShowCursor();
      if (EFI_ERROR(action.GetAction())) continue;
      HandleAction(action.event());
    }
    return !cancelled_;
  }

  void StoreTexts() const {
    for (size_t index = 0; index < fields_.size(); ++index) {
      const std::u16string& text = edits_[index]->text();
      std::copy_n(text.c_str(), text.size() + 1, fields_[index].text);
    }
  }

  void Draw() override {
    TuiPopup::Draw();
    for (size_t index = 0; index < edits_.size(); ++index) {
      edits_[index]->SetPosition(column_ + field_offset_, row_ + 1 + index);
      edits_[index]->SetActive(index == current_);
      edits_[index]->Draw();
    }
  }

  void HandleAction(const TuiInputEvent& event) override {
    if (!event.IsKey()) return;
    const size_t last = edits_.size() - 1;
    switch (engine::KeyToActionHook(event.key)) {
      case ActionCode::Up:
        if (current_ > 0) --current_;
        break;
      case ActionCode::Down:
      case ActionCode::Next:
        if (current_ < last) ++current_;
        break;
      case ActionCode::Home: current_ = 0; break;
      case ActionCode::End: current_ = last; break;
      case ActionCode::Enter: ++current_; break;
      case ActionCode::Escape: cancelled_ = true; break;
      case ActionCode::Backspace: edits_[current_]->HandleAction(event); break;
      case ActionCode::None:
        // A character that maps to no action is beyond the filters: they judge only letters,
        // digits and the keys that the dialogs use.
        edits_[current_]->HandleAction(event);
        break;
      default:
        if (event.key.UnicodeChar == 0 || Accepts(event.key.UnicodeChar)) {
          edits_[current_]->HandleAction(event);
        }
    }
  }

 private:
  bool Accepts(char16_t character) const {
    switch (fields_[current_].filter) {
      case EditFilter::Digits: return uefi::IsDigit(character);
      case EditFilter::Letters: return uefi::IsLetter(character);
      case EditFilter::LettersAndDigits:
        return uefi::IsLetter(character) || uefi::IsDigit(character);
      case EditFilter::Validator:
        return !validator_ || validator_(current_, character, edits_[current_]->text().c_str());
      default: return true;
    }
  }

  void ShowCursor() const {
    const TuiPopupEdit& edit = *edits_[current_];
    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut;
    const auto& mode = *console->Mode;
    if (mode.CursorVisible && mode.CursorColumn == static_cast<int32_t>(edit.CursorColumn()) &&
        mode.CursorRow == static_cast<int32_t>(edit.row())) {
      return;
    }
    console->SetAttribute(console, edit.attribute());
    console->SetCursorPosition(console, edit.CursorColumn(), edit.row());
    console->EnableCursor(console, true);
  }

  std::span<PostEditField> fields_;
  platform::EditValidator validator_;
  std::vector<std::unique_ptr<TuiPopupEdit>> edits_;
  size_t field_offset_ = 0;
  size_t current_ = 0;
  bool cancelled_ = false;
};

EFI_STATUS RunFieldsBox(EFI_HII_HANDLE strings, uint16_t title_id, std::span<PostEditField> fields,
                        platform::EditValidator validator) {
  const auto title = engine::GetHiiString(strings, title_id);
  if (!title) return EFI_UNSUPPORTED;
  FieldsBox box(fields, validator);
  if (const EFI_STATUS status = box.Load(strings, *title); EFI_ERROR(status)) return status;
  if (!box.Run()) return EFI_ABORTED;
  box.StoreTexts();
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS ShowEditFieldsBox(EFI_HII_HANDLE strings, uint16_t title_id, PostEditField* fields,
                             uint16_t count, platform::EditValidator validator) {
  if (!strings) return EFI_UNSUPPORTED;
  if (!fields || count == 0) return EFI_INVALID_PARAMETER;
  const uefi::ApplicationTpl level;
  const bool cursor_was_visible = gST->ConOut->Mode->CursorVisible;
  const EFI_STATUS status = RunFieldsBox(strings, title_id, {fields, count}, validator);
  gST->ConOut->EnableCursor(gST->ConOut, cursor_was_visible);
  return status;
}

}  // namespace tui
