#include "post/boot/legacy_rebuild.h"

#include <algorithm>
#include <utility>

#include "platform/boot_manager.h"
#include "post/boot/legacy_names.h"
#include "post/boot/stored_value.h"
#include "uefi/global_variables.h"

namespace post {
namespace {

using platform::BbsIndexOf;
using platform::LegacyGroup;

/// A BBS index may name another device after a change of hardware, and that one is not disabled.
void EnableReplacedDevices(LegacyGroup& group, const BbsTable& table) {
  for (uint16_t& entry : group.entries) {
    if (!platform::IsDisabledEntry(entry)) continue;
    if (group.type == BBS_EMBED_NETWORK || !IsDeviceInDisabledDevs(table, BbsIndexOf(entry))) {
      entry = BbsIndexOf(entry);
    }
  }
}

void MoveDisabledDevicesLast(std::vector<uint16_t>& entries) {
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    const auto enabled = std::find_if_not(entry, entries.end(), platform::IsDisabledEntry);
    if (enabled == entries.end()) return;
    std::iter_swap(entry, enabled);
  }
}

void AdoptGroup(BootOptionRecord& option, LegacyGroup& group, const BbsTable& table,
                uefi::Bytes& new_value) {
  EnableReplacedDevices(group, table);
  MoveDisabledDevicesLast(group.entries);
  option.groupOffset = group.AppendTo(new_value);
  option.legacyDevices.clear();
  for (uint16_t entry : group.entries) {
    option.legacyDevices.push_back({BbsIndexOf(entry), NameLegacyDevice(table, BbsIndexOf(entry))});
  }
}

void WriteGroupCount(size_t count) {
  platform::kLegacyDev.WriteAs(static_cast<uint16_t>(count));
  platform::kLegacyGroup.WriteAs(uint16_t{0});
}

}  // namespace

bool LegacyGroupMatchesOption(const BootOptionRecord& option, const LegacyGroup& group,
                              const BbsTable& table) {
  if (group.entries.empty() || group.type != option.LegacyType()) return false;
  if (!option.secondPath) return true;
  const uefi::DevicePath path = table.PathOf(BbsIndexOf(group.entries.front()));
  return path.empty() || path == *option.secondPath;
}

bool IsDeviceInDisabledDevs(const BbsTable& table, size_t index) {
  const uefi::DevicePath path = table.PathOf(index);
  if (path.empty()) return true;

  const uefi::Bytes disabled = platform::kDisabledDevs.Read().value_or({});
  uefi::ByteView rest = disabled;
  while (const auto listed = uefi::DevicePath::Parse(rest)) {
    if (*listed == path) return true;
    rest = rest.subspan(listed->bytes().size());
  }
  return false;
}

EFI_STATUS RebuildLegacyDevOrder() {
  const uefi::Result<BbsTable> table = BbsTable::Get();
  if (!table) return table.status();

  uint32_t attributes = 0;
  const auto value = platform::kLegacyDevOrder.Read(&attributes);
  if (!value || !uefi::kBootOrder.Read()) {
    WriteGroupCount(0);
    return EFI_SUCCESS;
  }
  const std::vector<uint16_t> order = ReadBootOrder().value_or({});

  platform::LegacyGroups free = platform::ReadLegacyGroups(*value);
  std::vector<std::pair<BootOptionRecord*, LegacyGroup>> matches;
  std::vector<uint16_t> new_order;
  for (uint16_t number : order) {
    BootOptionRecord* option = FindBootOption(number);
    if (!option) continue;
    if (option->IsLegacy()) {
      const auto group =
          std::find_if(free.groups.begin(), free.groups.end(), [&](const auto& candidate) {
            return LegacyGroupMatchesOption(*option, candidate, *table);
          });
      if (group == free.groups.end()) {
        if (free.malformed) return EFI_VOLUME_CORRUPTED;
        continue;
      }
      matches.emplace_back(option, std::move(*group));
      free.groups.erase(group);
    }
    new_order.push_back(number);
  }

  uefi::Bytes new_value;
  for (auto& [option, group] : matches) AdoptGroup(*option, group, *table, new_value);
  // Groups that no option took go, all of them when no option is left in the order.
  StoreValue(platform::kLegacyDevOrder.WithAttributes(attributes), new_value);
  StoreValue(uefi::kBootOrder, uefi::ElementBytes(new_order));
  WriteGroupCount(matches.size());
  return EFI_SUCCESS;
}

}  // namespace post
