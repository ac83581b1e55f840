#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "gui/core/input_listeners.h"
#include "gui/core/slot_table.h"
#include "platform/extended_key_code.h"
#include "uefi/protocol/simple_pointer.h"
#include "uefi/protocol/simple_text_input_ex.h"

namespace gui {

using platform::KeyRecord;

/// What a pass of the event loop does on request, in this order.
enum class LoopEvent : uint8_t { Draw = 1, Flush = 2, AnimationTick = 3 };

/// While set, `RunModalLoop` returns after one pass. Progress boxes redraw this way.
inline bool ModalSinglePass = false;

/// Polls keys, pointer and time, and drives everything else in the graphical setup from its loops.
class CInputManager {
 public:
  static constexpr size_t kMaxSubscribers = 10;
  static constexpr size_t kMaxPeriodicTimers = 20;
  static constexpr size_t kMaxListeners = 5;

  static CInputManager& Instance();

  /// Readies the manager for a run of setup: looks up the keyboard and the simple pointer, and
  /// forgets held buttons and the end of the last run.
  void Reset();

  /// The main loop. It returns after the pass in which `StopEventLoop` was called.
  void RunEventLoop();
  void StopEventLoop() { loop_stop_ = true; }
  bool IsEventLoopStopped() const { return loop_stop_; }
  /// The loop of dialogs. Nested ones share one stop flag, so `StopModalLoop` ends them all,
  /// unless another one is started first.
  void RunModalLoop();
  void StopModalLoop() { modal_stop_ = true; }

  /// Has `event` dispatched in the next pass, once however often it is requested.
  void RequestEvent(LoopEvent event);
  bool IsEventPending(LoopEvent event) const;
  void DispatchEvent(LoopEvent event);
  /// These return the place taken, or -1 when there is no room. The place is given up again by
  /// the matching `Remove`, which takes no other index.
  int AddEventSubscriber(LoopEvent event, std::function<void()> subscriber);
  void RemoveEventSubscriber(int index);
  int AddPeriodicTimer(uint32_t interval_ms, std::function<void()> callback);
  void RemovePeriodicTimer(int index);

  SlotTable<KeyListener, kMaxListeners>& KeyListeners() { return key_listeners_; }
  SlotTable<PointerListener, kMaxListeners>& PointerListeners() { return pointer_listeners_; }

  // The keyboard focus, in every focus chain.

  void RegisterFocusable(CView* view, bool enabled);
  void SetFocus(CView* view);
  void FocusFirst();
  /// Focuses the first enabled view unless an enabled view has the focus.
  void EnsureFocus();
  void ClearFocusChains();

  /// The key that is being delivered.
  KeyRecord& GetKeyRecord() { return key_; }
  bool HasExtendedKeyCodes() const { return extended_keys_ != nullptr; }

  /// The source must stay alive until another one, or null, is set.
  void SetPointerSource(PointerSource* source) { pointer_source_ = source; }
  /// The resolutions of the firmware's simple pointer, or 0 without one. Nothing else of it is
  /// used: the pointer is read through the pointer source.
  uint32_t GetPointerResolutionX() const { return resolution_x_; }
  uint32_t GetPointerResolutionY() const { return resolution_y_; }
  Point GetPointerPosition() const { return pointer_position_; }
  /// The release of a press that opened a dialog is then not reported.
  void ForgetLeftButton() { left_down_ = false; }
  void ClearPointerHover();
  /// Ends every press and drag without a click.
  void CancelPointerListeners();

 private:
  struct Subscriber {
    LoopEvent event = {};
    std::function<void()> callback;
  };
  struct PeriodicTimer {
    std::function<void()> callback;
    uint32_t interval_ms = 0;
    uint64_t last_ms = 0;
  };

  CInputManager() { Reset(); }

  void RunCommonSteps();
  bool DispatchIfPending(LoopEvent event);
  bool ReadKey();
  void DispatchKey();
  void PollPointer();
  void DispatchButtons(PointerState::Button button);
  void RunPeriodicTimers();

  bool loop_stop_ = false;
  bool modal_stop_ = false;
  uint32_t pending_events_ = 0;
  std::array<Subscriber, kMaxSubscribers> subscribers_;
  std::array<PeriodicTimer, kMaxPeriodicTimers> periodic_timers_;
  SlotTable<KeyListener, kMaxListeners> key_listeners_;
  SlotTable<PointerListener, kMaxListeners> pointer_listeners_;

  platform::ExtendedKeyCodeProtocol* extended_keys_ = nullptr;
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* text_input_ = nullptr;
  KeyRecord key_ = {};

  EFI_SIMPLE_POINTER_PROTOCOL* simple_pointer_ = nullptr;
  uint32_t resolution_x_ = 0;
  uint32_t resolution_y_ = 0;
  PointerSource* pointer_source_ = nullptr;
  Point pointer_position_;
  bool left_down_ = false;
  bool right_down_ = false;
};

}  // namespace gui
