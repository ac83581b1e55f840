#pragma once

#include <string>

#include "platform/message_spec.h"
#include "platform/post_manager.h"

namespace engine {

using platform::MessageSpec;

/// The engine's confirmations and notices.
enum class Message : uint8_t {
  LoadPreviousValues,
  LoadFailSafeDefaults,
  LoadOptimizedDefaults,
  SaveValues,
  SaveAndExit,
  ExitWithoutSaving,
  SaveAndReset,
  ResetWithoutSaving,
  GeneralHelp,
  SaveUserDefaults,
  RestoreUserDefaults,
  InvalidPassword,
  ClearOldPassword,
  ClearOld,
  ShellBlockedBySecureBoot,
  InvalidInputRange,
  ReservedBootOption,
  ReservedBootOptionName,
  IncompleteBootOption,
  IncompleteDriverOption,
};

const MessageSpec& GetMessageSpec(Message message);

/// Runs the POST manager's message box, which is the graphical one while setup runs. Gives its
/// answer, or `platform::kAnswerNone` when it cannot be shown.
uint8_t ShowMessage(const std::u16string& title, const std::u16string& text,
                    platform::MessageBoxType type);
uint8_t ShowMessage(const MessageSpec& message, platform::MessageBoxType type);

}  // namespace engine
