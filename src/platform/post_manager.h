#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/base.h"
#include "uefi/protocol/graphics_output.h"

namespace platform {

/// How far POST has come.
enum class PostState : uint64_t {
  Started = 0,     ///< Nothing is shown yet.
  TextScreen = 1,  ///< The POST text screen is drawn.
  LogoScreen = 2,  ///< Quiet boot: the logo is shown.
  Waiting = 3,     ///< `RunPostAndBoot` runs its wait.
  EnteringSetup = 4,
  InSetup = 5,
  BootMenu = 6,  ///< Setup was entered to show the boot menu.
  Booting = 7,
};

/// Where a picture goes on the screen; the caller's x and y are margins from the named edges.
enum class Placement : uint32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  CenterRight = 3,
  LowerRight = 4,
  LowerCenter = 5,
  LowerLeft = 6,
  CenterLeft = 7,
  Center = 8,
  Custom = 9,  ///< At x and y, as is every higher value.
};

/// What the bottom of a message box shows. Bits 4-7 may carry the alignment of the text: 0 centred,
/// 1 left, 2 right.
enum class MessageBoxType : uint8_t {
  NoButtons = 0,
  Ok = 1,
  OkCancel = 2,
  YesNo = 3,
  Choices = 4,
  Progress = 5,
};

/// The answers of a message box. A box of choices answers with the index of the choice.
inline constexpr uint8_t kAnswerOk = 0;      ///< Also "Yes".
inline constexpr uint8_t kAnswerCancel = 1;  ///< Also "No" and Escape.
inline constexpr uint8_t kAnswerNone = 255;  ///< The box could not be shown.

/// The colours of a message box, by how serious its message is.
enum class MessageBoxStyle : uint32_t {
  Default = 0,
  Information = 1,
  Question = 2,
  Success = 3,
  Warning = 4,
  Alarm = 5,
  Notice = 6,
  Remark = 7,
};

/// Added to a style: the text screen is cleared before the box opens.
inline constexpr uint32_t kMessageBoxClearsScreen = 0x1000;

enum class ProgressAction : uint8_t { Open = 1, Update = 2, Close = 3 };

/// A key with its modifiers, as `MatchShiftState` compares them.
struct PostHotKey {
  uint16_t ScanCode;
  char16_t UnicodeChar;
  uint32_t KeyShiftState;

  bool operator==(const PostHotKey&) const = default;
};
static_assert(sizeof(PostHotKey) == 8);

enum class MenuItemKind : uint8_t {
  Normal = 0,
  Disabled = 1,  ///< Drawn grey and stepped over.
  Hidden = 2,    ///< Not listed; its hot key runs it.
  ExitKey = 3,   ///< Not listed; its hot key aborts the menu.
};

/// One line of `PostShowMenu`.
struct PostMenuItem {
  static constexpr uint16_t kSeparatorId = 0;
  static constexpr uint16_t kHiddenId = 1;

  uint16_t string_id;
  PostHotKey hot_key;
  /// Runs when the item is chosen and keeps the menu open. An item without one ends the menu.
  void (*callback)(uint64_t context, void* list_box, uint16_t* index);
  uint64_t context;
  MenuItemKind kind;
};
static_assert(sizeof(PostMenuItem) == 40);
static_assert(offsetof(PostMenuItem, hot_key) == 4 && offsetof(PostMenuItem, callback) == 16);
static_assert(offsetof(PostMenuItem, kind) == 32);

/// Which characters an edit field takes. Any other value takes them all.
enum class EditFilter : uint8_t {
  None = 0,
  Digits = 1,
  Letters = 2,
  LettersAndDigits = 3,
  Validator = 4,
};

/// One field of `PostEditFields`.
struct PostEditField {
  uint16_t label_id;
  uint8_t max_length;
  EditFilter filter;
  uint8_t masked;
  char16_t* text;  ///< In and out; has room for `max_length` characters and the terminator.
};
static_assert(sizeof(PostEditField) == 16 && offsetof(PostEditField, text) == 8);

/// Says whether a field of the filter `Validator` takes a character after `text`.
using EditValidator = bool (*)(uint16_t field, char16_t character, const char16_t* text);

/// The setup browser's services to the boot phase and to other drivers. The table is writable: the
/// graphical setup swaps five of its members while it runs.
struct PostManagerProtocol {
  static constexpr EFI_GUID kGuid = {
      0x8A91B1E1, 0x56C7, 0x4ADC, {0xAB, 0xEB, 0x1C, 0x2C, 0xA1, 0x72, 0x9E, 0xFF}};

  /// The only attribute that `PostShowMessageWithAttribute` accepts.
  static constexpr size_t kAtCursor = 1;

  /// Runs POST and boots. Returns only after a fast boot, when it may be called again for a full
  /// POST, and from a nested call, which enters setup.
  EFI_STATUS (*RunPostAndBoot)();
  /// Adds a line to the scrolling message area.
  EFI_STATUS (*PostShowMessage)(const char16_t* text);
  /// Writes at the POST cursor, without the bounds of the message area.
  EFI_STATUS (*PostShowMessageWithAttribute)(const char16_t* text, size_t attribute);
  /// Draws a line of text on the logo screen.
  EFI_STATUS(*PostDrawGraphicText)
  (const char16_t* text, intptr_t x, intptr_t y, Placement placement,
   EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground, EFI_GRAPHICS_OUTPUT_BLT_PIXEL background);
  EFI_STATUS(*PostMessageBox)
  (const char16_t* title, const char16_t* text, MessageBoxType type, uint8_t* answer);
  /// Turns the logo screen into the text screen.
  EFI_STATUS (*LeaveQuietBoot)();
  EFI_STATUS (*PostSetCursor)(size_t column, size_t row);
  EFI_STATUS (*PostGetCursor)(size_t* column, size_t* row);
  EFI_STATUS (*PostInitProgressBar)(size_t x, size_t y, size_t width, size_t height, size_t steps);
  EFI_STATUS (*PostAdvanceProgressBar)();
  PostState (*PostGetState)();
  /// Shows a box and returns at once; `timer` receives the event that ends it.
  EFI_STATUS(*PostInfoBox)
  (const char16_t* title, const char16_t* text, size_t seconds, EFI_EVENT* timer);
  EFI_STATUS (*PostSetAttribute)(uint8_t attribute);
  /// `strings` is null for the setup browser's own package.
  EFI_STATUS(*PostShowMenu)
  (EFI_HII_HANDLE strings, uint16_t title_id, uint32_t help_id, PostMenuItem* items, uint16_t count,
   uint16_t* selection);
  /// `flags` is a `MessageBoxStyle`, perhaps with `kMessageBoxClearsScreen`. A button writes
  /// `answer` and a hot key writes `key`, never both.
  EFI_STATUS(*PostMessageBoxWithKeys)
  (const char16_t* title, const char16_t* text, const char16_t* legend, uint32_t flags,
   MessageBoxType type, const uint16_t* choice_ids, uint16_t choice_count,
   const PostHotKey* hot_keys, uint16_t hot_key_count, uint8_t* answer, PostHotKey* key);
  EFI_STATUS(*PostProgressBox)
  (ProgressAction action, const char16_t* title, const char16_t* text, const char16_t* legend,
   size_t percentage, void** box, PostHotKey* key);
  EFI_STATUS (*PostGetAttribute)(uint8_t* attribute);
  EFI_STATUS(*PostEditFields)
  (EFI_HII_HANDLE strings, uint16_t title_id, PostEditField* fields, uint16_t count,
   EditValidator validator);
};
static_assert(sizeof(PostManagerProtocol) == 18 * sizeof(void*));

}  // namespace platform
