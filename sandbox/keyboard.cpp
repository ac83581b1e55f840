/*
 * Plays the console's keyboard with a single queue of keys behind both text-input protocols.
 * `QueueKey`, `Press` and `Type` fill the queue, and the firmware empties it through `ReadKey`,
 * after polling or after waiting for an event. `Press` also lets the run go on, so that the
 * firmware gets to read the key.
 */
#include "sandbox/keyboard.h"

#include <deque>

#include "sandbox/clock.h"
#include "sandbox/machine.h"
#include "sandbox/run.h"
#include "uefi/handle.h"

namespace sandbox {
namespace {

constexpr uefi::Duration kReactionTime = uefi::Milliseconds(20);

// Because the queue is shared, a key read through one protocol is gone for the other.
struct Keyboard {
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL basic{};
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL extended{};
  std::deque<EFI_KEY_DATA> keys;
};

template <typename Protocol>
EFI_STATUS Reset(Protocol*, bool) {
  The<Keyboard>().keys.clear();
  return EFI_SUCCESS;
}

EFI_STATUS ReadKey(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, EFI_KEY_DATA* key) {
  auto& keys = The<Keyboard>().keys;
  if (keys.empty()) {
    *key = {};
    // A firmware loop that polls for keys comes through here on each empty read.
    Idle();
    return EFI_NOT_READY;
  }
  *key = keys.front();
  keys.pop_front();
  return EFI_SUCCESS;
}

// The basic protocol has no room for shift and toggle states, so they are dropped with the rest of
// `data`.
EFI_STATUS ReadBasicKey(EFI_SIMPLE_TEXT_INPUT_PROTOCOL*, EFI_INPUT_KEY* key) {
  EFI_KEY_DATA data;
  RETURN_IF_ERROR(ReadKey(nullptr, &data));
  *key = data.Key;
  return EFI_SUCCESS;
}

// Runs when someone checks or waits for the event. It leaves the key in the queue, so the event is
// signalled again at the next check until the key has been read.
void SignalIfKeyWaits(EFI_EVENT event, void*) {
  if (QueuedKeys() > 0) gBS->SignalEvent(event);
}

}  // namespace

void ConnectKeyboard() {
  Keyboard& keyboard = The<Keyboard>();
  keyboard.basic.Reset = Reset;
  keyboard.basic.ReadKeyStroke = ReadBasicKey;
  keyboard.extended.Reset = Reset;
  keyboard.extended.ReadKeyStrokeEx = ReadKey;
  keyboard.extended.SetState = [](auto*, const uint8_t*) { return EFI_SUCCESS; };
  keyboard.extended.RegisterKeyNotify = [](auto*, auto*, auto, void**) { return EFI_UNSUPPORTED; };
  // No registration ever succeeds, so no handle passed here can be valid.
  keyboard.extended.UnregisterKeyNotify = [](auto*, void*) { return EFI_INVALID_PARAMETER; };
  for (EFI_EVENT* event : {&keyboard.basic.WaitForKey, &keyboard.extended.WaitForKeyEx}) {
    gBS->CreateEvent(EVT_NOTIFY_WAIT, TPL_NOTIFY, SignalIfKeyWaits, nullptr, event);
  }

  // Holds back callbacks of lower priority until the end of the function, so that whoever is
  // notified of one protocol also finds the other and `ConIn`.
  const uefi::RaisedTpl arrive_together(TPL_NOTIFY);
  uefi::Install(gST->ConsoleInHandle, &keyboard.basic);
  uefi::Install(gST->ConsoleInHandle, &keyboard.extended);
  gST->ConIn = &keyboard.basic;
}

void QueueKey(Key key) { The<Keyboard>().keys.push_back(key.data); }

size_t QueuedKeys() { return The<Keyboard>().keys.size(); }

void Press(Key key) {
  QueueKey(key);
  // Waits for keys queued earlier too. A run that has ended, for instance by a reset, would never
  // read the key, hence the second condition.
  RunUntil([] { return QueuedKeys() == 0 || !IsRunning(); });
  RunFor(kReactionTime);
}

void Type(std::u16string_view text) {
  // A `char16_t` selects the constructor of `Key` for characters, not the one for scan codes.
  for (const char16_t character : text) Press(character);
}

}  // namespace sandbox
