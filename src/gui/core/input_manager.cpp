#include "gui/core/input_manager.h"

#include "engine/hooks.h"
#include "engine/parser/package_notifications.h"
#include "gui/core/clock.h"
#include "gui/core/page_layer.h"
#include "gui/core/screen.h"
#include "gui/core/view_listener.h"
#include "uefi/handle.h"

namespace gui {
namespace {

using Button = PointerState::Button;

/// The pause in a pass that has nothing to show.
constexpr size_t kIdleMicroseconds = 500;

constexpr uint32_t BitOf(LoopEvent event) { return 1u << static_cast<uint32_t>(event); }

/// Stores `entry` in the first place of `table` that has no callback, and returns its index.
template <typename Table, typename Entry>
int TakeFreePlace(Table& table, Entry entry) {
  for (size_t index = 0; index < table.size(); ++index) {
    if (table[index].callback) continue;
    table[index] = std::move(entry);
    return static_cast<int>(index);
  }
  return -1;
}

template <typename Table>
void FreePlace(Table& table, int index) {
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return;
  table[index] = {};
}

}  // namespace

CInputManager& CInputManager::Instance() {
  static auto& manager = *new CInputManager;
  return manager;
}

void CInputManager::Reset() {
  extended_keys_ = uefi::ProtocolOn<platform::ExtendedKeyCodeProtocol>(gST->ConsoleInHandle);
  text_input_ = uefi::ProtocolOn<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  simple_pointer_ = uefi::Locate<EFI_SIMPLE_POINTER_PROTOCOL>();
  const EFI_SIMPLE_POINTER_MODE* mode = simple_pointer_ ? simple_pointer_->Mode : nullptr;
  resolution_x_ = mode ? static_cast<uint32_t>(mode->ResolutionX) : 0;
  resolution_y_ = mode ? static_cast<uint32_t>(mode->ResolutionY) : 0;
  loop_stop_ = false;
  left_down_ = false;
  right_down_ = false;
  // The time spent outside setup is not made up for.
  for (PeriodicTimer& timer : periodic_timers_) timer.last_ms = NowMilliseconds();
}

void CInputManager::RunEventLoop() {
  loop_stop_ = false;
  do {
    RunCommonSteps();
    ServePageReloadRequest();
    engine::ApplyPackageNotifications();
    CDeferredUpdateList::Instance().Flush();
    if (pointer_source_) pointer_source_->RunPeriodicService();
  } while (!loop_stop_);
}

void CInputManager::RunModalLoop() {
  modal_stop_ = false;
  do {
    RunCommonSteps();
    CDeferredUpdateList::Instance().Flush();
    if (ModalSinglePass) modal_stop_ = true;
  } while (!modal_stop_);
}

void CInputManager::RunCommonSteps() {
  const bool drew = DispatchIfPending(LoopEvent::Draw);
  const bool flushed = DispatchIfPending(LoopEvent::Flush);
  if (!drew && !flushed) gBS->Stall(kIdleMicroseconds);
  DispatchIfPending(LoopEvent::AnimationTick);
  if (ReadKey()) DispatchKey();
  PollPointer();
  RunPeriodicTimers();
}

void CInputManager::RequestEvent(LoopEvent event) { pending_events_ |= BitOf(event); }

bool CInputManager::IsEventPending(LoopEvent event) const { return pending_events_ & BitOf(event); }

bool CInputManager::DispatchIfPending(LoopEvent event) {
  if (!IsEventPending(event)) return false;
  pending_events_ &= ~BitOf(event);
  DispatchEvent(event);
  return true;
}

void CInputManager::DispatchEvent(LoopEvent event) {
  for (const Subscriber& subscriber : subscribers_) {
    if (!subscriber.callback || subscriber.event != event) continue;
    // A copy, since the subscriber may remove itself.
    const std::function<void()> callback = subscriber.callback;
    callback();
  }
}

int CInputManager::AddEventSubscriber(LoopEvent event, std::function<void()> subscriber) {
  if (!subscriber) return -1;
  return TakeFreePlace(subscribers_, Subscriber{event, std::move(subscriber)});
}

void CInputManager::RemoveEventSubscriber(int index) { FreePlace(subscribers_, index); }

int CInputManager::AddPeriodicTimer(uint32_t interval_ms, std::function<void()> callback) {
  if (interval_ms == 0 || !callback) return -1;
  return TakeFreePlace(periodic_timers_,
                       PeriodicTimer{std::move(callback), interval_ms, NowMilliseconds()});
}

void CInputManager::RemovePeriodicTimer(int index) { FreePlace(periodic_timers_, index); }

void CInputManager::RunPeriodicTimers() {
  const uint64_t now = NowMilliseconds();
  for (PeriodicTimer& timer : periodic_timers_) {
    // The time advances before each call, which may run a modal loop and so come here again.
    while (timer.callback && timer.last_ms + timer.interval_ms <= now) {
      timer.last_ms += timer.interval_ms;
      const std::function<void()> callback = timer.callback;
      callback();
    }
  }
}

bool CInputManager::ReadKey() {
  if (extended_keys_) {
    KeyRecord key;
    if (extended_keys_->Poll(key) != EFI_SUCCESS) return false;
    key_ = key;
    // Keys typed ahead are dropped, so that a held key cannot run on after its release.
    while (extended_keys_->Poll(key) == EFI_SUCCESS) {
    }
    return true;
  }

  EFI_KEY_DATA data = {};
  if (!text_input_ || text_input_->ReadKeyStrokeEx(text_input_, &data) != EFI_SUCCESS) return false;
  key_ = {.ScanCode = data.Key.ScanCode,
          .UnicodeChar = data.Key.UnicodeChar,
          .KeyShiftState = data.KeyState.KeyShiftState,
          .KeyToggleState = data.KeyState.KeyToggleState};
  return true;
}

void CInputManager::DispatchKey() {
  const ActionCode action = engine::KeyToActionHook(key_);
  key_listeners_.ForEach([action](KeyListener& listener) { listener.OnKey(action); });
}

void CInputManager::PollPointer() {
  const auto state = pointer_source_ ? pointer_source_->GetState() : std::nullopt;
  if (!state) {
    if (pointer_source_) {
      pointer_listeners_.ForEach(
          [this](PointerListener& listener) { listener.Rest(pointer_position_); });
    }
    return;
  }

  if (state->button == Button::WheelUp || state->button == Button::WheelDown) {
    key_.ScanCode = state->button == Button::WheelUp ? SCAN_UP : SCAN_DOWN;
    key_.UnicodeChar = 0;
    return DispatchKey();
  }

  pointer_position_ = state->position;
  if (CView* overlay = CScreen::Instance().pointer_overlay) {
    overlay->SetPosition(pointer_position_.x, pointer_position_.y);
  }
  DispatchButtons(state->button);
}

void CInputManager::DispatchButtons(Button button) {
  // Stored first, because a listener may run a modal loop that polls the pointer again.
  const bool left_was_down = std::exchange(left_down_, button == Button::Left);
  const bool right_was_down = std::exchange(right_down_, button == Button::Right);
  const auto notify = [this](void (PointerListener::*event)(Point)) {
    pointer_listeners_.ForEach(
        [&](PointerListener& listener) { (listener.*event)(pointer_position_); });
  };

  switch (button) {
    case Button::Left:
      notify(left_was_down ? &PointerListener::Move : &PointerListener::LeftDown);
      if (right_was_down) notify(&PointerListener::RightUp);
      break;
    case Button::Right:
      if (left_was_down) notify(&PointerListener::LeftUp);
      notify(right_was_down ? &PointerListener::Move : &PointerListener::RightDown);
      break;
    case Button::Third:
      if (left_was_down) CancelPointerListeners();
      notify(&PointerListener::ThirdButton);
      if (right_was_down) notify(&PointerListener::RightUp);
      break;
    default:
      if (left_was_down) notify(&PointerListener::LeftUp);
      if (right_was_down) notify(&PointerListener::RightUp);
      notify(&PointerListener::Move);
  }
}

void CInputManager::ClearPointerHover() {
  pointer_listeners_.ForEach([](PointerListener& listener) { listener.ClearHover(); });
}

void CInputManager::CancelPointerListeners() {
  pointer_listeners_.ForEach([](PointerListener& listener) { listener.Cancel(); });
}

void CInputManager::RegisterFocusable(CView* view, bool enabled) {
  key_listeners_.ForEach([&](KeyListener& listener) { listener.AddOrUpdate(view, enabled); });
}

void CInputManager::SetFocus(CView* view) {
  key_listeners_.ForEach([view](KeyListener& listener) { listener.SetFocus(view); });
}

void CInputManager::FocusFirst() {
  key_listeners_.ForEach([](KeyListener& listener) { listener.FocusFirst(); });
}

void CInputManager::EnsureFocus() {
  key_listeners_.ForEach([](KeyListener& listener) { listener.GetFocused(); });
}

void CInputManager::ClearFocusChains() {
  key_listeners_.ForEach([](KeyListener& listener) { listener.Clear(); });
}

}  // namespace gui
