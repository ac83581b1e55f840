#include "engine/messages.h"

#include <iterator>

#include "engine/hii_strings.h"
#include "engine/package_strings.h"
#include "strings/driver.h"
#include "uefi/handle.h"

namespace engine {
namespace {

constexpr MessageSpec Own(uint16_t title, uint16_t text) { return {.title = title, .text = text}; }

/// In the order of `Message`.
constexpr MessageSpec kMessages[] = {
    Own(str::LoadPreviousValues, str::AskLoadPreviousValues),
    Own(str::LoadFailSafeDefaults, str::AskLoadFailSafeDefaults),
    Own(str::LoadOptimizedDefaults, str::AskLoadOptimizedDefaults),
    Own(str::SaveSetupValues, str::AskSaveConfiguration),
    Own(str::SaveAndExitSetup, str::AskSaveAndExit),
    Own(str::ExitWithoutSaving, str::AskQuitWithoutSaving),
    Own(str::SaveAndReset, str::AskSaveAndReset),
    Own(str::ResetWithoutSaving, str::AskResetWithoutSaving),
    Own(str::GeneralHelp, str::GeneralHelpKeys),
    Own(str::SaveValuesAsUserDefaults, str::AskSaveConfiguration),
    Own(str::RestoreUserDefaults, str::AskRestoreUserDefaults),
    Own(str::ErrorTitle, str::InvalidPassword),
    Own(str::WarningTitle, str::AskClearOldPassword),
    Own(str::WarningTitle, str::ClearOld),
    Own(str::WarningTitle, str::ShellBlockedBySecureBoot),
    Own(str::ErrorTitle, str::InvalidInputRange),
    Own(str::WarningTitle, str::ReservedBootOption),
    Own(str::WarningTitle, str::ReservedBootOptionName),
    Own(str::WarningTitle, str::IncompleteBootOption),
    Own(str::WarningTitle, str::IncompleteDriverOption),
};
static_assert(std::size(kMessages) == static_cast<size_t>(Message::IncompleteDriverOption) + 1);

std::u16string TextOf(const MessageSpec& message, uint16_t id) {
  if (id == 0) return {};
  if (message.handle() == kOwnStrings) return OwnText(id);
  return ReadHiiString(message.handle(), id).value_or({});
}

}  // namespace

const MessageSpec& GetMessageSpec(Message message) {
  return kMessages[static_cast<size_t>(message)];
}

uint8_t ShowMessage(const std::u16string& title, const std::u16string& text,
                    platform::MessageBoxType type) {
  auto* post_manager = uefi::Locate<platform::PostManagerProtocol>();
  if (!post_manager) return platform::kAnswerNone;
  uint8_t answer = platform::kAnswerCancel;
  const EFI_STATUS status =
      post_manager->PostMessageBox(title.c_str(), text.c_str(), type, &answer);
  return EFI_ERROR(status) ? platform::kAnswerNone : answer;
}

uint8_t ShowMessage(const MessageSpec& message, platform::MessageBoxType type) {
  return ShowMessage(TextOf(message, message.title), TextOf(message, message.text), type);
}

}  // namespace engine
