#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/post_manager.h"
#include "uefi/base.h"
#include "uefi/system_table.h"

namespace platform {

/// What `PostUiOverrideProtocol::SetItem` is handed; "A" and "B" are its two pointers.
enum class OverrideItem : uint32_t {
  HiiHandle = 0,             ///< A: the setup browser's HII handle.
  Languages = 3,             ///< A: the language list. B: its count.
  GraphicsOutput = 4,        ///< A: the pointer to the POST console's graphics output.
  PostState = 5,             ///< B.
  QuietBoot = 6,             ///< B.
  EmptyText = 7,             ///< B.
  BootDisabledMarker = 8,    ///< B.
  DriverDisabledMarker = 9,  ///< B.
  BgrtTable = 12,            ///< B: the pointer to the table.
  BgrtTableKey = 13,         ///< B.
};

/// Where a password is asked for.
enum class PasswordOccasion : uint32_t { Post = 0, SetupEntry = 1 };

/// Another driver's replacement for the POST dialogs and the password prompt. Each member takes the
/// arguments of the service or routine that it stands in for.
struct PostUiOverrideProtocol {
  static constexpr EFI_GUID kGuid = "113FD31A-BE8B-418B-B034-7EAFE5C60C99"_guid;

  decltype(PostManagerProtocol::PostMessageBox) MessageBox;
  decltype(PostManagerProtocol::PostInitProgressBar) InitProgressBar;
  decltype(PostManagerProtocol::PostAdvanceProgressBar) AdvanceProgressBar;
  decltype(PostManagerProtocol::PostGetState) GetState;
  decltype(PostManagerProtocol::PostInfoBox) InfoBox;
  decltype(PostManagerProtocol::PostShowMenu) ShowMenu;
  decltype(PostManagerProtocol::PostMessageBoxWithKeys) MessageBoxWithKeys;
  decltype(PostManagerProtocol::PostProgressBox) ProgressBox;
  decltype(PostManagerProtocol::PostEditFields) EditFields;

  /// `buffer` has room for `max_length` characters and the terminator. May time out.
  EFI_STATUS(*ReadPasswordField)
  (char16_t* buffer, size_t max_length, size_t column, size_t row, void* reserved);
  void (*DrawPasswordPrompt)(uint16_t title_id, size_t width, size_t* column, size_t* row);
  void (*ShowPasswordError)(size_t width, uint16_t text_id, size_t column, size_t row, bool wait);

  EFI_STATUS (*Initialize)(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);
  void* reserved_104;
  /// `set` is always 1.
  EFI_STATUS (*SetItem)(OverrideItem item, uint8_t set, void* a, void* b);
  /// Runs the whole prompt and returns the access level.
  uint32_t (*PasswordPrompt)(PasswordOccasion occasion, size_t* tries, void* reserved);
};
static_assert(offsetof(PostUiOverrideProtocol, ReadPasswordField) == 72);
static_assert(offsetof(PostUiOverrideProtocol, Initialize) == 96);
static_assert(offsetof(PostUiOverrideProtocol, PasswordPrompt) == 120);

}  // namespace platform
