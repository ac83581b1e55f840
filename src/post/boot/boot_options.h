#pragma once

// The machine's Boot#### and Driver#### options, as loaded once per POST.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "uefi/device_path.h"
#include "uefi/variable.h"

namespace post {

/// One device of a legacy boot option.
struct LegacyDeviceEntry {
  uint16_t bbs_index = 0;
  std::u16string name;
};

/// One boot or driver option. A legacy (BBS) option stands for a whole class of devices.
struct BootOptionRecord {
  static constexpr uint32_t kActive = 1 << 0;
  static constexpr uint32_t kHidden = 1 << 3;

  uint16_t number = 0;
  /// As the firmware spells it, which may be in any letter case.
  std::u16string variable_name;
  uint32_t attributes = 0;
  std::u16string description;
  uefi::DevicePath devicePath;
  /// The second path of the file-path list, with which a legacy option may name its device.
  std::optional<uefi::DevicePath> secondPath;
  std::vector<uint8_t> optionalData;

  /// Of a legacy option: where its group starts in `LegacyDevOrder`, and its devices in that order.
  size_t groupOffset = 0;
  std::vector<LegacyDeviceEntry> legacyDevices;

  bool IsActive() const { return attributes & kActive; }
  bool IsHidden() const { return attributes & kHidden; }
  /// Setup shows such an option's place in the order as "Disabled".
  bool IsDisabled() const { return !IsActive() && !IsHidden(); }

  uefi::Variable variable() const { return {variable_name.c_str(), EFI_GLOBAL_VARIABLE}; }

  /// The BBS device type of a legacy option; nothing for a UEFI option.
  std::optional<uint16_t> LegacyType() const;
  bool IsLegacy() const { return LegacyType().has_value(); }
  uint16_t legacyCount() const { return static_cast<uint16_t>(legacyDevices.size()); }
};

/// The options in the order in which the firmware lists their variables ("table order"). Loading
/// and deleting options moves the records, so keep numbers rather than pointers.
inline std::vector<BootOptionRecord> BootOptions;
inline std::vector<BootOptionRecord> DriverOptions;

/// The highest numbers that no option has. They stand for "Disabled" in the cached orders.
inline uint16_t BootDisabledMarker = 0xFFFF;
inline uint16_t DriverDisabledMarker = 0xFFFF;

/// Fills both tables and brings `BootOrder`, `DriverOrder` and `LegacyDevOrder` in line with them.
/// A fast boot loads only the first option of `BootOrder` and changes no variable.
EFI_STATUS LoadBootOptions();

BootOptionRecord* FindOption(std::span<BootOptionRecord> table, uint16_t number);
BootOptionRecord* FindBootOption(uint16_t number);
BootOptionRecord* FindDriverOption(uint16_t number);

/// Lists the active options first, in the order stored, then the others, and tells setup how many
/// there are.
void NormalizeBootOrder();
void NormalizeDriverOrder();

/// `BootOrder` as it stands in NVRAM; empty when it is missing or damaged, EFI_OUT_OF_RESOURCES
/// when there is no room to read it.
uefi::Result<std::vector<uint16_t>> ReadBootOrder();

/// The BBS device type that a legacy path starts with; nothing for any other path.
std::optional<uint16_t> LegacyTypeOf(const uefi::DevicePath& path);

/// Parses an `EFI_LOAD_OPTION`; nothing when its parts do not fit into it.
std::optional<BootOptionRecord> ParseLoadOption(uefi::ByteView value);

}  // namespace post
