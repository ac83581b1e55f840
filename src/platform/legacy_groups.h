#pragma once

// The format of `LegacyDevOrder`: one group of devices for each legacy boot option.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "uefi/bytes.h"

namespace platform {

/// An entry is a BBS index; a disabled one has a high byte. The cached value has
/// `BootDisabledMarker` in place of every disabled entry.
inline constexpr uint16_t kDisabledEntryBits = 0xFF00;

constexpr bool IsDisabledEntry(uint16_t entry) { return entry & kDisabledEntryBits; }
constexpr uint16_t BbsIndexOf(uint16_t entry) { return entry & ~kDisabledEntryBits; }

struct LegacyGroup {
  /// The device type and the length field.
  static constexpr size_t kHeaderSize = 6;

  uint32_t type = 0;
  std::vector<uint16_t> entries;

  bool Contains(uint16_t entry) const;
  /// Returns the offset that the group gets in `value`.
  size_t AppendTo(uefi::Bytes& value) const;
};

/// The group at that offset; nothing when it is malformed.
std::optional<LegacyGroup> ReadLegacyGroup(uefi::ByteView value, size_t offset);

struct LegacyGroups {
  std::vector<LegacyGroup> groups;
  /// A malformed group follows them.
  bool malformed = false;
};

LegacyGroups ReadLegacyGroups(uefi::ByteView value);

}  // namespace platform
