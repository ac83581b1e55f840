#include "post/post_manager.h"

#include <algorithm>

#include "engine/post_context.h"
#include "post/flow/post_flow.h"
#include "post/screen/console.h"
#include "post/screen/logo.h"
#include "post/screen/message_area.h"
#include "post/screen/progress_bar.h"
#include "post/screen/saved_screen.h"
#include "post/ui_override.h"
#include "tui/dialogs.h"
#include "uefi/system_table.h"

namespace post {
namespace {

using engine::post_context;
using platform::PostState;
using Override = platform::PostUiOverrideProtocol;

/// A service that goes to the override driver when there is one, and else to `kOwn`.
template <auto kMember, auto kOwn, typename... Arguments>
EFI_STATUS Overridable(Arguments... arguments) {
  if (const Override* ui = PublishEngineData()) return (ui->*kMember)(arguments...);
  return kOwn(arguments...);
}

/// The same for a service that needs the text console.
template <auto kMember, auto kOwn, typename... Arguments>
EFI_STATUS Dialog(Arguments... arguments) {
  return gST->ConOut ? Overridable<kMember, kOwn>(arguments...) : EFI_NOT_READY;
}

EFI_STATUS CheckMessage(const char16_t* text) {
  if (!post_context.PostScreenActive) return EFI_UNSUPPORTED;
  if (!gST->ConOut) return EFI_NOT_READY;
  return text ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

EFI_STATUS PostShowMessage(const char16_t* text) {
  if (const EFI_STATUS status = CheckMessage(text); EFI_ERROR(status)) return status;
  return DisplayPostMessage(text, /*message_line=*/true);
}

EFI_STATUS PostShowMessageWithAttribute(const char16_t* text, size_t attribute) {
  if (const EFI_STATUS status = CheckMessage(text); EFI_ERROR(status)) return status;
  if (attribute != platform::PostManagerProtocol::kAtCursor) return EFI_UNSUPPORTED;
  return DisplayPostMessage(text, /*message_line=*/false);
}

/// On the text screen, whatever the box covered comes back, pictures included.
EFI_STATUS ShowMessageBoxOverPost(const char16_t* title, const char16_t* text,
                                  platform::MessageBoxType type, uint8_t* answer) {
  if (post_context.PostState != PostState::TextScreen) {
    return tui::ShowPostMessageBox(title, text, type, answer);
  }
  const SavedScreen pixels = CopyGopScreen();
  auto cells = tui::SaveScreenBuffer();
  const EFI_STATUS status = tui::ShowPostMessageBox(title, text, type, answer);
  if (post_context.PostState == PostState::TextScreen) {
    tui::RestoreScreenBuffer(std::move(cells));
    PasteGopScreen(pixels);
  }
  return status;
}

EFI_STATUS LeaveQuietBoot() {
  if (!post_context.PostScreenActive || !post_context.QuietBoot || !FindGraphicsOutput()) {
    return EFI_UNSUPPORTED;
  }
  post_context.QuietBoot = false;
  ReplaceLogoWithTextScreen();
  return EFI_SUCCESS;
}

EFI_STATUS PostSetCursor(size_t column, size_t row) {
  if (column >= tui::ScreenColumns || row >= tui::ScreenRows) return EFI_UNSUPPORTED;
  message_area.cursor = {column, row};
  return EFI_SUCCESS;
}

EFI_STATUS PostGetCursor(size_t* column, size_t* row) {
  if (!column || !row) return EFI_INVALID_PARAMETER;
  *column = std::min(message_area.cursor.column, tui::ScreenColumns - 1);
  *row = std::min(message_area.cursor.row, tui::ScreenRows - 1);
  return EFI_SUCCESS;
}

EFI_STATUS InitOwnProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  return InitProgressBar({x, y, width, height}, steps);
}

PostState PostGetState() { return post_context.PostState; }

EFI_STATUS PostSetAttribute(uint8_t attribute) {
  message_area.attribute = attribute;
  return EFI_SUCCESS;
}

EFI_STATUS PostGetAttribute(uint8_t* attribute) {
  if (!attribute) return EFI_INVALID_PARAMETER;
  *attribute = message_area.attribute;
  return EFI_SUCCESS;
}

EFI_STATUS PostShowMenu(EFI_HII_HANDLE strings, uint16_t title_id, uint32_t help_id,
                        platform::PostMenuItem* items, uint16_t count, uint16_t* selection) {
  if (post_context.PostState < PostState::Waiting) return EFI_NOT_READY;
  return Dialog<&Override::ShowMenu, tui::ShowPostMenu>(strings, title_id, help_id, items, count,
                                                        selection);
}

}  // namespace

constinit platform::PostManagerProtocol PostManager = {
    .RunPostAndBoot = RunPostAndBoot,
    .PostShowMessage = PostShowMessage,
    .PostShowMessageWithAttribute = PostShowMessageWithAttribute,
    .PostDrawGraphicText = PostDrawGraphicText,
    .PostMessageBox = Dialog<&Override::MessageBox, ShowMessageBoxOverPost>,
    .LeaveQuietBoot = LeaveQuietBoot,
    .PostSetCursor = PostSetCursor,
    .PostGetCursor = PostGetCursor,
    .PostInitProgressBar = Overridable<&Override::InitProgressBar, InitOwnProgressBar>,
    .PostAdvanceProgressBar = Overridable<&Override::AdvanceProgressBar, AdvanceProgressBar>,
    .PostGetState = PostGetState,
    .PostInfoBox = Dialog<&Override::InfoBox, tui::ShowInfoBox>,
    .PostSetAttribute = PostSetAttribute,
    .PostShowMenu = PostShowMenu,
    .PostMessageBoxWithKeys = Dialog<&Override::MessageBoxWithKeys, tui::ShowMessageBoxWithKeys>,
    .PostProgressBox = Dialog<&Override::ProgressBox, tui::ShowProgressBox>,
    .PostGetAttribute = PostGetAttribute,
    .PostEditFields = Dialog<&Override::EditFields, tui::ShowEditFieldsBox>,
};

}  // namespace post
