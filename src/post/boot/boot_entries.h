#pragma once

// What the boot menus list: one entry for each UEFI option and for each device of a legacy option.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "post/boot/boot_options.h"

namespace post {

/// How entries are numbered.
enum class EntryOrder {
  Table,
  /// By the cached `BootOrder`, with the disabled options last.
  BootOrder,
};

/// What makes an entry disabled.
enum class DisabledBy {
  /// Its option is inactive, or its place in the cached legacy order is "Disabled".
  Attributes,
  /// It is missing from the cached orders.
  CachedOrder,
};

struct BootEntry {
  const BootOptionRecord* option;
  size_t device;  ///< Index into the `legacyDevices` of a legacy option.
};

uint16_t CountBootEntries();

/// Nothing past the last entry.
std::optional<BootEntry> FindBootEntry(size_t entry, EntryOrder order = EntryOrder::Table);
std::optional<std::u16string> GetBootEntryName(size_t entry, EntryOrder order = EntryOrder::Table);

/// True also for an entry that does not exist.
bool IsBootEntryDisabled(size_t entry, EntryOrder order = EntryOrder::Table,
                         DisabledBy rule = DisabledBy::Attributes);

/// The name of the first device of a legacy option; nothing when its group is malformed.
std::optional<std::u16string> GetLegacyGroupName(const BootOptionRecord& option);

/// The name under which the boot order lists an option.
std::u16string GetBootOptionName(const BootOptionRecord& option);

/// Whether `LegacyDevOrder` in NVRAM has the option's group with an enabled first device.
bool IsLegacyGroupBootable(const BootOptionRecord& option);

}  // namespace post
