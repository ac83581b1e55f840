#pragma once

#include "uefi/base.h"

inline constexpr uint8_t EFI_BLACK = 0x00;
inline constexpr uint8_t EFI_BLUE = 0x01;
inline constexpr uint8_t EFI_GREEN = 0x02;
inline constexpr uint8_t EFI_CYAN = 0x03;
inline constexpr uint8_t EFI_RED = 0x04;
inline constexpr uint8_t EFI_MAGENTA = 0x05;
inline constexpr uint8_t EFI_BROWN = 0x06;
inline constexpr uint8_t EFI_LIGHTGRAY = 0x07;
inline constexpr uint8_t EFI_DARKGRAY = 0x08;
inline constexpr uint8_t EFI_LIGHTBLUE = 0x09;
inline constexpr uint8_t EFI_LIGHTGREEN = 0x0A;
inline constexpr uint8_t EFI_LIGHTCYAN = 0x0B;
inline constexpr uint8_t EFI_LIGHTRED = 0x0C;
inline constexpr uint8_t EFI_LIGHTMAGENTA = 0x0D;
inline constexpr uint8_t EFI_YELLOW = 0x0E;
inline constexpr uint8_t EFI_WHITE = 0x0F;
inline constexpr uint8_t EFI_BRIGHT = 0x08;
inline constexpr uint8_t EFI_WIDE_ATTRIBUTE = 0x80;

constexpr uint8_t EFI_TEXT_ATTR(uint8_t foreground, uint8_t background) {
  return static_cast<uint8_t>(foreground | background << 4);
}

/// In a string, these switch between glyphs of one cell and glyphs of two.
inline constexpr char16_t NARROW_CHAR = 0xFFF0;
inline constexpr char16_t WIDE_CHAR = 0xFFF1;

struct EFI_SIMPLE_TEXT_OUTPUT_MODE {
  int32_t MaxMode;
  int32_t Mode;
  int32_t Attribute;
  int32_t CursorColumn;
  int32_t CursorRow;
  bool CursorVisible;
};

struct EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "387477C2-69C7-11D2-8E39-00A0C969723B"_guid;
  using Self = EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;

  EFI_STATUS (*Reset)(Self* self, bool extended_verification);
  EFI_STATUS (*OutputString)(Self* self, const char16_t* text);
  EFI_STATUS (*TestString)(Self* self, const char16_t* text);
  EFI_STATUS (*QueryMode)(Self* self, size_t mode, size_t* columns, size_t* rows);
  EFI_STATUS (*SetMode)(Self* self, size_t mode);
  EFI_STATUS (*SetAttribute)(Self* self, size_t attribute);
  EFI_STATUS (*ClearScreen)(Self* self);
  EFI_STATUS (*SetCursorPosition)(Self* self, size_t column, size_t row);
  EFI_STATUS (*EnableCursor)(Self* self, bool visible);
  EFI_SIMPLE_TEXT_OUTPUT_MODE* Mode;
};
