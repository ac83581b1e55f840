#include "post/boot/boot_entries.h"

#include <algorithm>

#include "engine/variable_cache.h"
#include "platform/boot_manager.h"
#include "platform/legacy_groups.h"
#include "uefi/byte_reader.h"

namespace post {
namespace {

using platform::IsDisabledEntry;
using platform::LegacyGroup;

size_t EntryCountOf(const BootOptionRecord& option) {
  return option.IsLegacy() ? option.legacyCount() : 1;
}

std::vector<uint16_t> CachedBootOrder() {
  return uefi::ReadArray<uint16_t>(engine::GetVariableValue(engine::var::kBootOrder));
}

std::optional<LegacyGroup> CachedGroupOf(const BootOptionRecord& option) {
  return platform::ReadLegacyGroup(engine::GetVariableValue(engine::var::kLegacyDevOrder),
                                   option.groupOffset);
}

bool Lists(std::span<const uint16_t> order, uint16_t number) {
  return std::find(order.begin(), order.end(), number) != order.end();
}

std::vector<uint16_t> OptionSequence(EntryOrder order) {
  std::vector<uint16_t> numbers;
  if (order == EntryOrder::Table) {
    for (const BootOptionRecord& option : BootOptions) numbers.push_back(option.number);
    return numbers;
  }

  numbers = CachedBootOrder();
  for (const BootOptionRecord& option : BootOptions) {
    const auto cell = std::find(numbers.begin(), numbers.end(), BootDisabledMarker);
    if (cell != numbers.end() && !Lists(numbers, option.number)) *cell = option.number;
  }
  return numbers;
}

}  // namespace

uint16_t CountBootEntries() {
  size_t count = 0;
  for (const BootOptionRecord& option : BootOptions) count += EntryCountOf(option);
  return static_cast<uint16_t>(count);
}

std::optional<BootEntry> FindBootEntry(size_t entry, EntryOrder order) {
  for (uint16_t number : OptionSequence(order)) {
    const BootOptionRecord* option = FindBootOption(number);
    if (!option) break;
    if (entry < EntryCountOf(*option)) return BootEntry{option, entry};
    entry -= EntryCountOf(*option);
  }
  return std::nullopt;
}

std::optional<std::u16string> GetBootEntryName(size_t entry, EntryOrder order) {
  const std::optional<BootEntry> found = FindBootEntry(entry, order);
  if (!found) return std::nullopt;
  const BootOptionRecord& option = *found->option;
  return option.IsLegacy() ? option.legacyDevices[found->device].name : option.description;
}

bool IsBootEntryDisabled(size_t entry, EntryOrder order, DisabledBy rule) {
  const std::optional<BootEntry> found = FindBootEntry(entry, order);
  if (!found) return true;
  const BootOptionRecord& option = *found->option;
  const bool by_attributes = rule == DisabledBy::Attributes;
  if (by_attributes ? !option.IsActive() : !Lists(CachedBootOrder(), option.number)) return true;
  if (!option.IsLegacy()) return false;

  const std::optional<LegacyGroup> group = CachedGroupOf(option);
  if (!group || found->device >= group->entries.size()) return true;
  if (by_attributes) return IsDisabledEntry(group->entries[found->device]);
  return !group->Contains(option.legacyDevices[found->device].bbs_index);
}

std::optional<std::u16string> GetLegacyGroupName(const BootOptionRecord& option) {
  const std::optional<LegacyGroup> group = CachedGroupOf(option);
  if (!group || group->entries.empty() || option.legacyDevices.empty()) return std::nullopt;
  if (IsDisabledEntry(group->entries.front())) return u"Disabled in BBS Order";
  for (const LegacyDeviceEntry& device : option.legacyDevices) {
    if (device.bbs_index == group->entries.front()) return device.name;
  }
  return option.description;
}

std::u16string GetBootOptionName(const BootOptionRecord& option) {
  if (!option.IsLegacy()) return option.description;
  return GetLegacyGroupName(option).value_or(option.description);
}

bool IsLegacyGroupBootable(const BootOptionRecord& option) {
  const std::optional<LegacyGroup> group =
      platform::ReadLegacyGroup(platform::kLegacyDevOrder.Read().value_or({}), option.groupOffset);
  return group && !group->entries.empty() && !IsDisabledEntry(group->entries.front());
}

}  // namespace post
