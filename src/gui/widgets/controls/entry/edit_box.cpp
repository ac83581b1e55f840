#include "gui/widgets/controls/entry/edit_box.h"

#include "engine/front_end.h"
#include "gui/core/input_manager.h"
#include "gui/core/mouse_pointer.h"
#include "gui/core/screen_scale.h"
#include "gui/widgets/control.h"
#include "gui/widgets/controls/page_services.h"
#include "gui/widgets/text_label.h"
#include "gui/widgets/value_text.h"
#include "strings/driver.h"
#include "uefi/text.h"

namespace gui {
namespace {

constexpr char16_t kMaskCharacter = u'*';
/// Like 0, what a callback puts in place of a password's character to refuse it.
constexpr char16_t kRefusedCharacter = 0x2000;

/// The digit as a number field stores it; 0 for a character that it does not take.
char16_t AsDigit(char16_t character, NumberDisplay display) {
  const bool taken = display == NumberDisplay::Hexadecimal
                         ? uefi::HexDigitValue(character).has_value()
                         : uefi::IsDigit(character);
  return taken ? static_cast<char16_t>(uefi::ToUpperAscii(character)) : u'\0';
}

void ShowOnScreenKeys(platform::PointerInputMode mode) {
  if (InitMousePointer() != EFI_SUCCESS) return;
  platform::MousePointerProtocol* keys = GetMousePointer();
  keys->SetInputMode(keys, mode);
  if (!PointerShownByGui && !keys->active) ShowMousePointer();
  GetMousePointerView()->Raise();
  PointerShownForEdit = !PointerShownByGui;
}

/// A key typed on the keyboard ends the on-screen input. One typed on the on-screen keys, with the
/// pointer over them, leaves them in place for the next.
void HideOnScreenKeysForTyping() {
  const Point pointer = CInputManager::Instance().GetPointerPosition();
  if (!MousePointerHitTest(pointer.x, pointer.y)) HideMousePointer();
}

}  // namespace

CEditBox::CEditBox(CView* parent)
    : CResponsiveControl(parent), caption_(Make<CText>(GetHostView())) {
  caption_->font_size = ScaleY(CTextLabel::kDefaultFontSize);
  caption_->multi_line = caption_->word_wrap = false;
  UseFrameColours(VisualState::Normal);
  GetView()->SetGlow(true);
  GetView()->SetOutline(true);
  GetView()->SetFill(true);
}

void CEditBox::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  CView& caption = *caption_->GetView();
  for (const auto& [id, value] : properties) {
    if (id == Property::TextAlign) caption_->horizontal_alignment = value.As<Align>();
    if (id == Property::TextX) caption.SetX(value.Int());
    if (id == Property::AutoCommit) auto_commit_ = true;
  }
  appearance.ApplyFontTo(*caption_);
  if (appearance.text_colours.normal != 0) caption.SetTextColour(appearance.text_colours.normal);
  if (appearance.backgrounds.normal == 0) {
    appearance.backgrounds.normal = GetView()->GetBackgroundColour();
  }
}

void CEditBox::UpdateVisualState() {
  const VisualState look = CurrentLook();
  UseCaptionColours(*caption_->GetView(),
                    look == VisualState::HoverFocused ? VisualState::Hover : look);
  border_colour_ = appearance.borders[look];
  fill_colour_ = appearance.fills[look];
  GetView()->Invalidate();
}

const NumericRangeRecord* CEditBox::Range() const {
  return IsNumericStyle(style_) ? std::get_if<NumericRangeRecord>(&list_data_) : nullptr;
}

NumberDisplay CEditBox::Display() const {
  return Range() ? Range()->display : NumberDisplay::SignedDecimal;
}

TextLengthRecord CEditBox::Lengths() const {
  if (const NumericRangeRecord* range = Range()) return LengthsOfRange(style_, *range);
  const auto* lengths = std::get_if<TextLengthRecord>(&list_data_);
  return lengths && (IsString() || IsPassword()) ? *lengths : TextLengthRecord{};
}

void CEditBox::ShowValue() {
  value_text_ = FormatValueText(value_, style_, Display());
  editing_ = false;
  RestoreEditText();
}

void CEditBox::RestoreEditText() {
  const std::u16string text = value_text_.value_or(u"");
  edit_text_ = text.substr(0, Lengths().maximum);
  ShowText(IsPassword() ? edit_text_ : text);
}

void CEditBox::ShowText(std::u16string_view text) {
  std::u16string shown(text);
  if (IsPassword()) shown.assign(text.size(), kMaskCharacter);
  // Typing goes on at the end, so that is the part to keep in sight.
  const int room = host_->GetWidth() - 2 * caption_->GetView()->GetX();
  while (editing_ && shown.size() > 1 && MeasureText(shown, caption_->GetFont()) > room) {
    shown.erase(0, 1);
  }
  caption_->SetText(shown);
}

std::optional<uint64_t> CEditBox::ParseNumber(std::u16string_view text) const {
  const auto value = ParseValueText(text, style_, Display());
  return value ? ReadValueByStyle(*value, style_) : std::nullopt;
}

void CEditBox::AdoptNumber(uint64_t number) {
  std::u16string text = FormatNumberText(number, style_, Display());
  if (text.size() > Lengths().maximum) return;
  value_text_ = std::move(text);
  RestoreEditText();
}

bool CEditBox::OnEvent(ActionCode action) {
  if (!IsOperable()) return CControl::OnEvent(action);
  const Ref<CEditBox> alive = this;
  switch (action) {
    case ActionCode::Left:
    case ActionCode::Right:
    case ActionCode::Up:
    case ActionCode::Down:
    case ActionCode::Next: return CControl::OnEvent(action);
    case ActionCode::Enter: return Commit(true);
    case ActionCode::Plus:
    case ActionCode::Minus: return Step(action);
    case ActionCode::Backspace: return DeleteCharacter();
    case ActionCode::Space: return IsPassword() ? TypeCharacter(action) : AppendSpace();
    default: return TypeCharacter(action);
  }
}

bool CEditBox::TypeCharacter(ActionCode action) {
  const char16_t character = CControl::GetKeyChar();
  const bool replaces = auto_commit_ && !editing_ && IsEditable();
  if (CControl::GetKeyScanCode() != 0 || character < u' ' || !(replaces || HasRoom())) {
    return CControl::OnEvent(action);
  }

  Report({ControlEventCode::EditingStarted});
  if (!editing_) HideOnScreenKeysForTyping();
  if (replaces) edit_text_.clear();
  editing_ = true;
  if (IsPassword()) return AppendPasswordCharacter(action);
  if (const char16_t taken = IsString() ? character : AsDigit(character, Display())) {
    edit_text_.push_back(taken);
  }
  ShowText(edit_text_);
  return true;
}

bool CEditBox::AppendPasswordCharacter(ActionCode action) {
  const char16_t character =
      Report({.code = ControlEventCode::Key, .key = action, .character = CControl::GetKeyChar()})
          .character;
  const bool accepted = character != 0 && character != kRefusedCharacter;
  if (accepted) edit_text_.push_back(character);
  ShowText(edit_text_);
  return accepted;
}

bool CEditBox::AppendSpace() {
  if (!IsString() || !HasRoom()) return false;
  if (!editing_) HideOnScreenKeysForTyping();
  editing_ = true;
  edit_text_.push_back(u' ');
  ShowText(edit_text_);
  return true;
}

bool CEditBox::DeleteCharacter() {
  if (edit_text_.empty()) return false;
  if (!editing_) {
    Report({ControlEventCode::EditingStarted});
    HideOnScreenKeysForTyping();
  }
  // The callback may have given the field another value.
  if (!edit_text_.empty()) edit_text_.pop_back();
  editing_ = true;
  if (IsPassword()) {
    Report({.code = ControlEventCode::Key,
            .key = ActionCode::Backspace,
            .character = CControl::GetKeyChar()});
  }
  ShowText(edit_text_);
  return true;
}

/// Only a password counts '+' and '-' as handled; otherwise the page hears of them too.
bool CEditBox::Step(ActionCode action) {
  const bool plus = action == ActionCode::Plus;
  if (IsPassword())
    return CControl::GetKeyScanCode() == 0 && HasRoom() && AppendPasswordCharacter(action);

  if (IsString() && auto_commit_) {
    const uint64_t bit = plus ? kEditStepPlus : kEditStepMinus;
    EditStepKeyFlags |= bit;
    Commit(false);
    EditStepKeyFlags &= ~bit;
  } else if (IsString()) {
    TypeCharacter(ActionCode::Letter);
  } else if (value_text_) {
    Report({ControlEventCode::EditingStarted});
    const auto number = ParseNumber(value_text_.value_or(u""));
    if (!number || !Range()) return false;
    AdoptNumber(
        StepValue(style_, *Range(), *number, plus ? StepDirection::Up : StepDirection::Down));
    if (auto_commit_) Commit(false);
  }
  return false;
}

bool CEditBox::Commit(bool move_on) {
  // First, because a callback or an error box takes the focus away, which would commit again.
  editing_ = false;
  HideMousePointer();
  if (!IsEditable()) return false;
  if (IsPassword()) return CommitPassword(move_on);
  IsString() ? CommitString() : CommitNumber();
  return true;
}

bool CEditBox::CommitPassword(bool move_on) {
  const WidgetValue text = WidgetValue::FromText(edit_text_);
  const bool wanted =
      page_services.wants_password_text && page_services.wants_password_text(GetActionData());
  if (wanted) value_text_ = edit_text_;

  bool moved = false;
  for (const Ref<CView>& view : GetView()->GetLineage()) {
    if (move_on && !moved && view.get() != GetView()) moved = view->KeyEvent(ActionCode::Down);
  }
  if (wanted) Report({ControlEventCode::Activate, text});
  return moved;
}

void CEditBox::CommitString() {
  const bool long_enough = edit_text_.size() >= Lengths().minimum;
  if (long_enough) value_text_ = edit_text_;
  RestoreEditText();
  if (long_enough) Report({ControlEventCode::Activate, WidgetValue::FromText(edit_text_)});
}

void CEditBox::CommitNumber() {
  const auto number = ParseNumber(edit_text_);
  if (!number || edit_text_.size() < Lengths().minimum || !IsInRange(style_, *Range(), *number)) {
    RestoreEditText();
    if (page_services.show_error) {
      page_services.show_error(str::ErrorTitle, str::InvalidInputRange);
    }
    return;
  }
  const uint64_t snapped = SnapToStep(*Range(), *number);
  AdoptNumber(snapped);
  if (GetView()->IsFocusable()) {
    Report({ControlEventCode::Activate, WidgetValue::FromNumber(snapped)});
  }
}

void CEditBox::CommitOnLeaving() {
  if (edit_text_.empty()) RestoreEditText();
  if (auto_commit_ && editing_) Commit(false);
  UpdateVisualState();
}

void CEditBox::OnDrop(const PointerEvent& event) {
  if (!IsOperable() || IsWithin(event.target, GetMousePointerView())) return;
  HideMousePointer();
  if (auto_commit_) CommitOnLeaving();
}

void CEditBox::OnClick(const PointerEvent&) {
  if (!IsOperable()) return;
  const bool decimal = Range() && Display() != NumberDisplay::Hexadecimal;
  ShowOnScreenKeys(decimal ? platform::PointerInputMode::Decimal
                           : platform::PointerInputMode::Text);
  UpdateVisualState();
}

void CEditBox::OnFocusOut() {
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the look follows the commit.
  CControl::OnFocusOut();
  CommitOnLeaving();
  HideMousePointer();
}

}  // namespace gui

uint64_t engine::front_end::GetUiEventWord() { return gui::EditStepKeyFlags; }
