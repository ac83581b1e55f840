#include "tui/popup_edit.h"

#include <algorithm>
#include <array>

#include "engine/hooks.h"
#include "engine/ifr/accessors.h"
#include "tui/drawing.h"
#include "tui/key_map.h"
#include "tui/text.h"

namespace tui {
namespace {

constexpr char16_t kMask = u'*';
constexpr size_t kLabelGap = 2;

/// The keyboard driver's codes of the lock keys, which a field passes over without a complaint.
constexpr std::array<uint32_t, 3> kLockKeyCodes = {31, 85, 103};

bool IsSilentKey(const platform::KeyRecord& key) {
  if (key.ScanCode == 0 && key.UnicodeChar == 0) return true;
  return std::count(kLockKeyCodes.begin(), kLockKeyCodes.end(), key.extended_code) != 0;
}

}  // namespace

TuiPopupEdit::TuiPopupEdit(std::u16string_view label, std::u16string_view text, size_t max_length)
    : TuiPopup(Layout::Plain), label_(label), max_length_(max_length) {
  // The texts never move, so wiping them leaves no copy of a password behind.
  text_.reserve(max_length);
  undo_.reserve(max_length);
  text_ = text;
}

namespace {

/// Leaves no copy of a password behind.
void Wipe(std::u16string& text, size_t length) {
  text.resize(length);
  for (volatile char16_t& character : text) character = 0;
}

}  // namespace

TuiPopupEdit::~TuiPopupEdit() {
  Wipe(text_, max_length_);
  Wipe(undo_, max_length_);
}

void TuiPopupEdit::SetText(std::u16string_view text) {
  text_ = text.substr(0, max_length_);
  undo_.clear();
}

std::u16string TuiPopupEdit::ShownText() const {
  if (masked_) return std::u16string(text_.size(), kMask);
  return std::u16string(CutToWidth(text_, max_length_));
}

size_t TuiPopupEdit::CursorColumn() const { return column_ + 1 + TextWidth(ShownText()); }

void TuiPopupEdit::Draw() {
  const uint8_t frame_colors = (active_ ? kWhiteOnBlack : foreground_) | background_;
  DrawString(column_ - TextWidth(label_) - kLabelGap, row_, label_, frame_colors);
  DrawString(column_, row_, u"[", frame_colors);
  DrawString(column_ + max_length_ + 1, row_, u"]", frame_colors);
  if (active_) ClearScreenRect(column_ + 1, row_, max_length_, 1, foreground_);
  // Without dimensions of its own the field is one row as wide as the text may be long.
  const size_t room = width_ > 1 ? width_ - 1 : max_length_;
  const std::vector<std::u16string> lines = WrapText(ShownText(), room);
  const size_t rows = std::max<size_t>(height_, 1);
  for (size_t line = 0; line < lines.size() && line < rows; ++line) {
    DrawString(column_ + 1, row_ + line, lines[line], active_ ? kWhiteOnBlack : attribute());
  }
  MarkDirtyRows(row_, row_ + rows - 1);
}

void TuiPopupEdit::HandleAction(const TuiInputEvent& event) {
  if (!event.IsKey()) return;
  switch (engine::KeyToActionHook(event.key)) {
    case ActionCode::Left:
    case ActionCode::Right:
    case ActionCode::Up:
    case ActionCode::Down:
    case ActionCode::Next: break;
    case ActionCode::Enter: Accept(); break;
    case ActionCode::Escape: Undo(); break;
    case ActionCode::Backspace:
      if (text_.empty()) break;
      KeepUndoCopy();
      text_.pop_back();
      break;
    default: Type(event.key);
  }
}

void TuiPopupEdit::KeepUndoCopy() {
  if (active_) return;
  undo_ = text_;
  active_ = true;
}

void TuiPopupEdit::Accept() {
  if (HasCallback() && callback_data()) {
    auto& result = *static_cast<TuiEditResult*>(callback_data());
    result = {.text = text_.c_str()};
    if (control_) {
      result.variable = control_->variable;
      result.offset = engine::IfrGetVarOffset(*control_);
      result.width = engine::IfrGetStorageWidth(control_->opcode);
    }
    NotifyOwner(&result);
  }
  active_ = false;
}

void TuiPopupEdit::Undo() {
  if (active_) text_ = undo_;
  NotifyOwner(nullptr);
  active_ = false;
}

void TuiPopupEdit::Type(const platform::KeyRecord& key) {
  const char16_t character = key.UnicodeChar;
  const bool printable = character >= u' ' && (character <= u'~' || !masked_);
  if (printable && text_.size() < max_length_) {
    KeepUndoCopy();
    text_ += character;
  } else if (character >= u' ' || !IsSilentKey(key)) {
    engine::InvokeHook(engine::HOOK_INPUT_REJECTED);
  }
}

}  // namespace tui
