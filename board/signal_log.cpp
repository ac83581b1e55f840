/*
 * Subscribes one callback to a table of protocol GUIDs and to the ready-to-boot event group, and
 * logs a line at each notification. StartSignalLog passes every entry to Listen, which gives the
 * signal's name to the event as its context, and LogSignal turns that context back into text. The
 * subscriptions are meant to last, so nothing here keeps a handle for ending them.
 */
#include "board/signal_log.h"

#include "board/log.h"
#include "platform/boot_manager.h"
#include "platform/hdd_security.h"
#include "platform/passwords.h"
#include "platform/post_signals.h"
#include "platform/variable_buffer.h"
#include "uefi/event.h"

namespace board {
namespace {

struct Signal {
  const char* name;
  EFI_GUID guid;
};

constexpr Signal kSignals[] = {
    {"AfterImageReturn", platform::AfterImageReturnSignal},
    {"BeforeImageStart", platform::BeforeImageStartSignal},
    {"BootFlowExit", platform::BootFlowExitSignal},
    {"BootOrderSync", platform::BootOrderSyncSignal},
    {"ChangesDiscarded", platform::ChangesDiscardedSignal},
    {"ChangesSaved", platform::ChangesSavedSignal},
    {"CmosFailHandled", platform::CmosFailHandledSignal},
    {"DefaultsLoaded", platform::DefaultsLoadedSignal},
    {"FirstBootReturned", platform::FirstBootReturnedSignal},
    {"HddPromptEnd", platform::HddPromptEndSignal},
    {"HddPromptStart", platform::HddPromptStartSignal},
    {"LegacyOrderChanged", platform::LegacyOrderChangedSignal},
    {"PasswordLevel1", platform::PasswordLevel1Signal},
    {"PasswordLevel2", platform::PasswordLevel2Signal},
    {"PasswordPrompt", platform::PasswordPromptSignal},
    {"PasswordPromptEnd", platform::PasswordPromptEndSignal},
    {"PasswordRejected", platform::PasswordRejectedSignal},
    {"PostWaitEnd", platform::PostWaitEndSignal},
    {"PostWaitStart", platform::PostWaitStartSignal},
    {"SetupReturned", platform::SetupReturnedSignal},
    {"VariableBufferReady", platform::VariableBufferReadySignal},
};

void LogSignal(EFI_EVENT, void* name) { LogLine({"signal ", static_cast<const char*>(name)}); }

/// TPL_NOTIFY keeps the log in order even when the sender is itself a notification.
EFI_STATUS Listen(decltype(uefi::Event::OnProtocol) subscribe, const Signal& signal) {
  // The event keeps the bare pointer, so a name must live as long as the subscription; the string
  // literals used here do. The const is cast away only to fit the context's type, and LogSignal
  // restores it.
  auto event = subscribe(signal.guid, LogSignal, const_cast<char*>(signal.name), TPL_NOTIFY);
  // Giving up ownership keeps the event open when the local wrapper goes out of scope.
  if (event) event->release();
  return event.status();
}

}  // namespace

EFI_STATUS StartSignalLog() {
  for (const Signal& signal : kSignals) {
    const EFI_STATUS status = Listen(uefi::Event::OnProtocol, signal);
    // Signals subscribed before a failure stay subscribed.
    if (EFI_ERROR(status)) return status;
  }
  // Ready-to-boot is an event group and not a protocol, hence the other subscribe function.
  return Listen(uefi::Event::OnGroup, {"ReadyToBoot", EFI_EVENT_GROUP_READY_TO_BOOT});
}

}  // namespace board
