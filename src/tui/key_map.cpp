#include "tui/key_map.h"

#include "uefi/protocol/simple_text_input.h"
#include "uefi/protocol/simple_text_input_ex.h"
#include "uefi/text.h"

namespace tui {
namespace {

struct KeyAction {
  ActionCode action;
  platform::PostHotKey key;
};

constexpr platform::PostHotKey Character(char16_t character, uint32_t modifiers = 0) {
  return {SCAN_NULL, character, modifiers};
}

constexpr platform::PostHotKey Scan(uint16_t scan_code) { return {scan_code, CHAR_NULL, 0}; }

constexpr KeyAction KeyActionMap[] = {
    {ActionCode::Enter, Character(CHAR_CARRIAGE_RETURN)},
    {ActionCode::Next, Character(CHAR_TAB)},
    {ActionCode::Previous, Character(CHAR_TAB, EFI_SHIFT_STATE_VALID | kEitherShift)},
    {ActionCode::Backspace, Character(CHAR_BACKSPACE)},
    {ActionCode::Minus, Character(u'-')},
    {ActionCode::Space, Character(u' ')},
    {ActionCode::Plus, Character(u'+')},
    {ActionCode::Left, Scan(SCAN_LEFT)},
    {ActionCode::Right, Scan(SCAN_RIGHT)},
    {ActionCode::Up, Scan(SCAN_UP)},
    {ActionCode::Down, Scan(SCAN_DOWN)},
    {ActionCode::Escape, Scan(SCAN_ESC)},
    {ActionCode::PageUp, Scan(SCAN_PAGE_UP)},
    {ActionCode::PageDown, Scan(SCAN_PAGE_DOWN)},
    {ActionCode::LowerK, Character(u'k')},
    {ActionCode::LowerM, Character(u'm')},
    {ActionCode::Home, Scan(SCAN_HOME)},
    {ActionCode::End, Scan(SCAN_END)},
};

}  // namespace

bool MatchShiftState(uint32_t actual, uint32_t wanted) {
  for (const uint32_t pair : {kEitherShift, kEitherControl, kEitherAlt, kEitherLogo}) {
    if ((wanted & pair) == pair && (actual & pair) != 0) actual |= pair;
  }
  return (actual | EFI_SHIFT_STATE_VALID) == (wanted | EFI_SHIFT_STATE_VALID);
}

bool MatchHotKey(const platform::KeyRecord& key, const platform::PostHotKey& hot_key) {
  return key.ScanCode == hot_key.ScanCode && key.UnicodeChar == hot_key.UnicodeChar &&
         MatchShiftState(key.KeyShiftState, hot_key.KeyShiftState);
}

platform::PostHotKey ToHotKey(const platform::KeyRecord& key) {
  return {key.ScanCode, key.UnicodeChar, key.KeyShiftState};
}

ActionCode MapKeyToAction(platform::KeyRecord key) {
  for (const KeyAction& row : KeyActionMap) {
    if (MatchHotKey(key, row.key)) return row.action;
  }
  if (uefi::IsLetter(key.UnicodeChar)) return ActionCode::Letter;
  return uefi::IsDigit(key.UnicodeChar) ? ActionCode::Digit : ActionCode::None;
}

}  // namespace tui
