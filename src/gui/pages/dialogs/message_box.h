#pragma once

#include <functional>
#include <string>

#include "platform/message_spec.h"
#include "platform/post_manager.h"

namespace gui {

using platform::MessageBoxType;

/// Shows a message with "Ok" and "Cancel" and returns at once. The box closes before either
/// function runs; Esc closes it and runs neither.
void ShowConfirmation(const platform::MessageSpec& message, std::function<void()> on_ok = nullptr,
                      std::function<void()> on_cancel = nullptr);

/// Shows a message and waits for the answer: `platform::kAnswerOk` or `kAnswerCancel`. Whatever was
/// on the screen, another message box included, is there again afterwards.
uint8_t ShowGraphicalMessageBox(const std::u16string& title, const std::u16string& text,
                                MessageBoxType type = MessageBoxType::Ok);
uint8_t ShowGraphicalMessageBox(const platform::MessageSpec& message,
                                MessageBoxType type = MessageBoxType::Ok);
/// What the buttons of that box give as its answer, through the action of their confirmation.
void AnswerPostMessageBox(uint8_t answer);
/// The same for the driver's own strings.
uint8_t ShowGraphicalMessageBoxIds(uint16_t title, uint16_t text,
                                   MessageBoxType type = MessageBoxType::Ok);
uint8_t ShowGraphicalMessageBoxIdText(uint16_t title, const std::u16string& text,
                                      MessageBoxType type = MessageBoxType::Ok);

/// Stands in for the POST manager's `PostMessageBox` while setup runs.
EFI_STATUS ShowGraphicalPostMessageBox(const char16_t* title, const char16_t* text,
                                       MessageBoxType type, uint8_t* answer);

}  // namespace gui
