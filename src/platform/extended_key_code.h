#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/base.h"

namespace platform {

/// A key with the state of the modifiers and locks when it was pressed.
struct KeyRecord {
  /// Set in `KeyToggleState` when the keyboard also reports modifiers on their own.
  static constexpr uint8_t kKeyStateExposed = 0x40;

  uint16_t ScanCode = 0;       ///< 0 for a character key.
  char16_t UnicodeChar = 0;    ///< 0 for a scan-code key.
  uint32_t KeyShiftState = 0;  ///< The UEFI shift-state bits.
  uint8_t KeyToggleState = 0;  ///< The UEFI toggle bits.
  uint8_t reserved_9[3] = {};
  uint32_t extended_code = 0;  ///< The keyboard driver's own code for the key.
  uint8_t reserved_16[4] = {};

  /// A report of the modifiers alone, which counts as no key.
  constexpr bool IsStateOnly() const {
    return (KeyToggleState & kKeyStateExposed) && ScanCode == 0 && UnicodeChar == 0;
  }
};
static_assert(sizeof(KeyRecord) == 20);
static_assert(offsetof(KeyRecord, extended_code) == 12);

/// Keys with their shift and toggle state; installed on the system table's `ConsoleInHandle`.
struct ExtendedKeyCodeProtocol {
  static constexpr EFI_GUID kGuid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;

  EFI_STATUS (*Reset)(ExtendedKeyCodeProtocol* self, bool extended_verification);
  EFI_STATUS (*ReadKey)(ExtendedKeyCodeProtocol* self, KeyRecord* key);
  EFI_EVENT WaitForKey;

  /// Reads the next key. `EFI_NOT_READY` when none is waiting or only the modifiers changed.
  EFI_STATUS Poll(KeyRecord& key) {
    const EFI_STATUS status = ReadKey(this, &key);
    return status == EFI_SUCCESS && key.IsStateOnly() ? EFI_NOT_READY : status;
  }
};
static_assert(offsetof(ExtendedKeyCodeProtocol, ReadKey) == 8);
static_assert(offsetof(ExtendedKeyCodeProtocol, WaitForKey) == 16);

}  // namespace platform
