#include "post/flow/hot_keys.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "engine/post_context.h"
#include "post/post_manager.h"
#include "post/screen/bgrt.h"
#include "post/screen/console.h"
#include "strings/driver.h"
#include "tui/action.h"
#include "tui/key_map.h"
#include "tui/screen.h"
#include "uefi/byte_reader.h"
#include "uefi/format.h"
#include "uefi/protocol/simple_text_input.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace post {
namespace {

using engine::post_context;
using platform::BootFlow;
using platform::PostHotKey;

constexpr uefi::Duration kPollPeriod = uefi::Milliseconds(500);

/// The full stop is what the number pad's Delete gives while Num Lock is on.
constexpr PostHotKey kSetupKeys[] = {{SCAN_DELETE, 0, 0}, {SCAN_F2, 0, 0}, {SCAN_NULL, u'.', 0}};
constexpr PostHotKey kBootMenuKey = {SCAN_F8, 0, 0};

constexpr uefi::Variable kBootOptionSupport{u"BootOptionSupport", EFI_GLOBAL_VARIABLE,
                                            uefi::kVolatileRuntime};
constexpr uint32_t kSupportsKeyOptions = 1 << 0;

/// What a `Key####` variable begins with. The keys follow.
struct [[gnu::packed]] KeyOption {
  uint32_t key_data;
  uint32_t boot_option_crc;
  uint16_t boot_option;

  size_t KeyCount() const { return key_data >> 30; }
};
static_assert(sizeof(KeyOption) == 10);

/// The shift states that the bits of `key_data` ask for, from bit 8 on.
constexpr size_t kFirstModifierBit = 8;
constexpr uint32_t kModifiers[] = {tui::kEitherShift, tui::kEitherControl,  tui::kEitherAlt,
                                   tui::kEitherLogo,  EFI_MENU_KEY_PRESSED, EFI_SYS_REQ_PRESSED};

struct BootHotKey {
  PostHotKey key;
  uint16_t option;
};

std::vector<BootHotKey> boot_hot_keys;
constinit std::optional<uint16_t> pressed_option;
constinit EFI_EVENT poll_timer = nullptr;

bool IsKeyOptionName(std::u16string_view name) {
  return name.size() == 7 && uefi::EqualsIgnoringCase(name.substr(0, 3), u"Key") &&
         uefi::ParseUnsigned(name.substr(3), 16);
}

bool IsBootOptionUnchanged(const KeyOption& option) {
  const std::u16string name = uefi::Format(u"Boot%04X", uint16_t{option.boot_option});
  auto value = uefi::Variable{name.c_str(), EFI_GLOBAL_VARIABLE}.Read();
  uint32_t crc = 0;
  if (value) gBS->CalculateCrc32(value->data(), value->size(), &crc);
  return crc != 0 && crc == option.boot_option_crc;
}

std::optional<BootHotKey> ParseKeyOption(uefi::ByteView value) {
  uefi::ByteReader reader(value);
  const auto option = reader.Read<KeyOption>();
  // Some writers pad the header to a multiple of four bytes.
  constexpr size_t kPadding = 2;
  if (reader.remaining() == kPadding + option.KeyCount() * sizeof(EFI_INPUT_KEY)) {
    reader.Skip(kPadding);
  }

  PostHotKey key = {0, 0, EFI_SHIFT_STATE_VALID};
  for (size_t bit = 0; bit < std::size(kModifiers); ++bit) {
    if (option.key_data >> (kFirstModifierBit + bit) & 1) key.KeyShiftState |= kModifiers[bit];
  }
  for (size_t index = 0; index < option.KeyCount(); ++index) {
    const auto part = reader.Read<EFI_INPUT_KEY>();
    key.ScanCode |= part.ScanCode;
    key.UnicodeChar |= part.UnicodeChar;
  }
  if (!reader.ok() || !IsBootOptionUnchanged(option)) return std::nullopt;
  return BootHotKey{key, option.boot_option};
}

void RequestBootMenu() {
  static constinit bool announced = false;
  if (!std::exchange(announced, true)) {
    PostManager.PostShowMessage(engine::OwnText(str::EnteringBootMenu).c_str());
  }
  post_context.BootFlowRequest = BootFlow::BootMenu;
}

void ShowMessagesInsteadOfLogo() {
  post_context.QuietBoot = false;
  tui::ClearGraphicsScreen();
  ClearBootLogoDisplayed();
  engine::InvokeHook(engine::HOOK_QUIET_BOOT_OFF);
  DrawPostTextScreen();
}

void ActOnKey(const platform::KeyRecord& key) {
  const auto matches = [&](const PostHotKey& hot_key) { return tui::MatchHotKey(key, hot_key); };
  const auto boot_key = std::find_if(boot_hot_keys.begin(), boot_hot_keys.end(),
                                     [&](const BootHotKey& entry) { return matches(entry.key); });
  if (std::any_of(std::begin(kSetupKeys), std::end(kSetupKeys), matches)) {
    post_context.SetupRequested = true;
  } else if (matches(kBootMenuKey)) {
    RequestBootMenu();
  } else if (boot_key != boot_hot_keys.end()) {
    post_context.BootFlowRequest = BootFlow::HotKeyBoot;
    pressed_option = boot_key->option;
  } else if (key.UnicodeChar == CHAR_TAB && key.ScanCode == SCAN_NULL && post_context.QuietBoot) {
    ShowMessagesInsteadOfLogo();
  }
}

}  // namespace

void PostKeyCheck(EFI_EVENT, void*) {
  auto* keyboard = tui::ConsoleKeyboard();
  if (!keyboard || !gST->ConIn || post_context.HasRequest()) return;
  while (const auto key = tui::ReadOneKey(*keyboard)) ActOnKey(*key);
}

void StartPostKeyPollTimer() {
  if (poll_timer) return;
  auto timer = uefi::Event::Timer(engine::PostKeyPollHook);
  if (!timer || EFI_ERROR(timer->StartPeriodic(kPollPeriod))) return;
  poll_timer = timer->release();
  gBS->SignalEvent(poll_timer);
}

EFI_STATUS ClosePostKeyPollEvent() {
  return poll_timer ? gBS->CloseEvent(std::exchange(poll_timer, nullptr)) : EFI_SUCCESS;
}

void ClosePostTimer() {
  if (!SecondPostTimer) return;
  gBS->SetTimer(SecondPostTimer, TimerCancel, 0);
  gBS->CloseEvent(std::exchange(SecondPostTimer, nullptr));
}

void LoadBootHotKeys() {
  ClearBootHotKeys();
  uint32_t attributes = kBootOptionSupport.attributes;
  const uint32_t support = kBootOptionSupport.ReadAs<uint32_t>(&attributes).value_or(0);
  kBootOptionSupport.WithAttributes(attributes).WriteAs(support | kSupportsKeyOptions);

  for (const uefi::VariableName& variable : uefi::ListVariables().value_or({})) {
    if (IsKeyOptionName(variable.name)) AddBootHotKey(variable.name);
  }
}

void ClearBootHotKeys() { boot_hot_keys.clear(); }

void AddBootHotKey(std::u16string_view variable_name) {
  const std::u16string name(variable_name);
  const auto value = uefi::Variable{name.c_str(), EFI_GLOBAL_VARIABLE}.Read();
  if (!value) return;
  if (const auto entry = ParseKeyOption(*value)) boot_hot_keys.push_back(*entry);
}

std::optional<uint16_t> HotKeyBootOption() { return pressed_option; }

}  // namespace post
