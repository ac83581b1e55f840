#include "platform/legacy_groups.h"

#include <algorithm>

#include "uefi/byte_reader.h"

namespace platform {
namespace {

std::optional<LegacyGroup> ReadGroup(uefi::ByteReader& reader) {
  LegacyGroup group;
  group.type = reader.U32();
  const uint16_t length = reader.U16();
  if (length < sizeof(length)) return std::nullopt;
  group.entries = uefi::ReadArray<uint16_t>(reader.Take(length - sizeof(length)));
  if (!reader.ok()) return std::nullopt;
  return group;
}

}  // namespace

bool LegacyGroup::Contains(uint16_t entry) const {
  return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

size_t LegacyGroup::AppendTo(uefi::Bytes& value) const {
  const size_t offset = value.size();
  const uefi::ByteView cells = uefi::ElementBytes(entries);
  uefi::AppendValue(value, type);
  uefi::AppendValue(value, static_cast<uint16_t>(sizeof(uint16_t) + cells.size()));
  uefi::Append(value, cells);
  return offset;
}

std::optional<LegacyGroup> ReadLegacyGroup(uefi::ByteView value, size_t offset) {
  uefi::ByteReader reader(value);
  reader.Seek(offset);
  return ReadGroup(reader);
}

LegacyGroups ReadLegacyGroups(uefi::ByteView value) {
  LegacyGroups result;
  for (uefi::ByteReader reader(value); !reader.AtEnd() && !result.malformed;) {
    if (std::optional<LegacyGroup> group = ReadGroup(reader)) {
      result.groups.push_back(*std::move(group));
    } else {
      result.malformed = true;
    }
  }
  return result;
}

}  // namespace platform
