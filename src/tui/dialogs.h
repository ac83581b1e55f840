#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/post_manager.h"
#include "uefi/base.h"

// The text dialogs behind the POST manager's services. All but the info box and the progress box
// are modal.
namespace tui {

/// Runs a message box and gives its answer: `platform::kAnswerOk`, `kAnswerCancel`, or
/// `kAnswerNone` when it could not be shown. An empty title is left out.
uint8_t ShowMessageBox(std::u16string_view title, std::u16string_view text,
                       platform::MessageBoxType type);

/// The same for a caller outside the driver, whose arguments are checked.
EFI_STATUS ShowPostMessageBox(const char16_t* title, const char16_t* text,
                              platform::MessageBoxType type, uint8_t* answer);

/// A message box with a legend, colours, custom choices and keys that end it.
EFI_STATUS ShowMessageBoxWithKeys(const char16_t* title, const char16_t* text,
                                  const char16_t* legend, uint32_t flags,
                                  platform::MessageBoxType type, const uint16_t* choice_ids,
                                  uint16_t choice_count, const platform::PostHotKey* hot_keys,
                                  uint16_t hot_key_count, uint8_t* answer,
                                  platform::PostHotKey* key);

/// Draws a box and returns. After `seconds`, unless that is 0, the box is given up.
EFI_STATUS ShowInfoBox(const char16_t* title, const char16_t* text, size_t seconds,
                       EFI_EVENT* timer);

/// Opens, updates or closes the progress box `*box`. An update reports a pressed key in `key`.
EFI_STATUS ShowProgressBox(platform::ProgressAction action, const char16_t* title,
                           const char16_t* text, const char16_t* legend, size_t percentage,
                           void** box, platform::PostHotKey* key);

/// The menus that are open, an item's callback opening one inside another.
size_t OpenMenuCount();

/// Runs a menu. `*selection` is where it starts and receives the index in `items` of the choice.
EFI_STATUS ShowPostMenu(EFI_HII_HANDLE strings, uint16_t title_id, uint32_t help_id,
                        platform::PostMenuItem* items, uint16_t count, uint16_t* selection);

/// Runs a box of text fields. Their buffers change only when the last field is accepted.
EFI_STATUS ShowEditFieldsBox(EFI_HII_HANDLE strings, uint16_t title_id,
                             platform::PostEditField* fields, uint16_t count,
                             platform::EditValidator validator);

}  // namespace tui
