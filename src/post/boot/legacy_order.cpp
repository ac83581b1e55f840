#include "post/boot/legacy_order.h"

#include <algorithm>
#include <utility>

#include "engine/support_routines.h"
#include "engine/variable_cache.h"
#include "platform/boot_manager.h"
#include "platform/legacy_groups.h"
#include "post/boot/bbs_table.h"
#include "post/boot/boot_options.h"
#include "post/boot/stored_value.h"
#include "uefi/pool.h"

namespace post {
namespace {

using platform::LegacyGroup;
using platform::ReadLegacyGroups;

/// The legacy options that have a group, in the order of the stored `BootOrder`, which may name
/// an option many times.
uefi::Result<std::vector<BootOptionRecord*>> OptionsWithGroups() {
  // Without a legacy option, no number of the order has a group.
  if (std::ranges::none_of(BootOptions, [](const BootOptionRecord& option) {
        return !option.legacyDevices.empty();
      })) {
    return std::vector<BootOptionRecord*>();
  }
  const uefi::Result<std::vector<uint16_t>> order = ReadBootOrder();
  if (!order) return order.error();
  std::vector<BootOptionRecord*> options;
  for (uint16_t number : *order) {
    BootOptionRecord* option = FindBootOption(number);
    if (!option || option->legacyDevices.empty()) continue;
    if (const EFI_STATUS status = uefi::AppendFallibly(options, option); EFI_ERROR(status)) {
      return uefi::Error{status};
    }
  }
  return options;
}

/// Strings the groups together and tells each option where its own now starts.
uefi::Bytes Arrange(std::span<BootOptionRecord* const> options,
                    std::span<const LegacyGroup> groups) {
  uefi::Bytes value;
  for (size_t i = 0; i < options.size(); ++i) options[i]->groupOffset = groups[i].AppendTo(value);
  return value;
}

/// An order keeps the size of the value that it came from: setup's cells are laid out over it.
/// The zeros after the groups end every walk over it.
uefi::Bytes PaddedTo(uefi::Bytes value, size_t size) {
  if (value.size() < size) value.resize(size);
  return value;
}

/// About as many bytes of the pool as arranging the groups of an order of `size` bytes takes: the
/// groups read out of two such orders and the arranged value. Each group takes its header's bytes
/// at least, and each entry its own two.
size_t RoomToArrange(size_t size) {
  const size_t groups = size / LegacyGroup::kHeaderSize * sizeof(LegacyGroup) + size;
  return 2 * groups + size;
}

/// About as many bytes as saving a cached order of `size` bytes for `options` options takes: the
/// groups as above and a record of one for each option, the value to store and the new cache value.
size_t RoomToSave(size_t size, size_t options) {
  return RoomToArrange(size) + options * sizeof(LegacyGroup) + size;
}

void SignalIfOrderChanges(const uefi::Bytes& value) {
  const auto stored = platform::kLegacyDevOrder.Read();
  if (stored && *stored != value) engine::SignalEventGuid(platform::LegacyOrderChangedSignal);
}

bool StartsWithUsbDevice(const LegacyGroup& group, const BbsTable& table) {
  if (group.entries.empty()) return false;
  const uefi::DevicePath path = table.PathOf(platform::BbsIndexOf(group.entries.front()));
  return path.Contains(uefi::NodeKind::Usb) || path.Contains(uefi::NodeKind::UsbClass) ||
         path.Contains(uefi::NodeKind::UsbWwid);
}

/// Gives the "Disabled" cells of a cached group to the option's devices that the group leaves out,
/// and adds their paths to `disabled_paths`.
uefi::Result<LegacyGroup> StoredForm(LegacyGroup group, const BootOptionRecord& option,
                                     uefi::Bytes& disabled_paths) {
  const uefi::Result<BbsTable> table = BbsTable::Get();
  auto cell = group.entries.begin();
  for (const LegacyDeviceEntry& device : option.legacyDevices) {
    if (group.Contains(device.bbs_index)) continue;
    cell = std::find_if(cell, group.entries.end(), platform::IsDisabledEntry);
    if (cell == group.entries.end()) break;
    *cell++ = device.bbs_index | platform::kDisabledEntryBits;

    const uefi::DevicePath path = table ? table->PathOf(device.bbs_index) : uefi::DevicePath();
    if (path.empty()) continue;
    // The paths are as long as the legacy BIOS's devices say, and as many as the cells.
    if (!uefi::PoolHasRoom(2 * (disabled_paths.size() + path.bytes().size()), 1)) {
      return uefi::Error{EFI_OUT_OF_RESOURCES};
    }
    uefi::Append(disabled_paths, path.bytes());
  }
  return group;
}

}  // namespace

uefi::Result<uefi::Bytes> BuildDefaultLegacyDevOrder(uefi::ByteView default_order) {
  const uefi::Result<BbsTable> table = BbsTable::Get();
  if (!table) return uefi::Bytes();
  const uefi::Result<uefi::Bytes> stored = platform::kLegacyDevOrder.Read();
  if (!stored && stored.status() != EFI_NOT_FOUND) return stored.error();
  if (!stored || stored->size() != default_order.size()) return uefi::Bytes();
  if (!uefi::PoolHasRoom(RoomToArrange(default_order.size()), 1))
    return uefi::Error{EFI_OUT_OF_RESOURCES};

  std::vector<LegacyGroup> defaults = ReadLegacyGroups(default_order).groups;
  uefi::Bytes value;
  for (const LegacyGroup& group : ReadLegacyGroups(*stored).groups) {
    const auto match =
        std::find_if(defaults.begin(), defaults.end(), [&](const LegacyGroup& other) {
          return other.type == group.type &&
                 (group.type != BBS_HARDDISK ||
                  StartsWithUsbDevice(other, *table) == StartsWithUsbDevice(group, *table));
        });
    if (match == defaults.end()) return uefi::Bytes();
    match->AppendTo(value);
    defaults.erase(match);
  }
  return value.size() == default_order.size() ? value : uefi::Bytes();
}

std::optional<uefi::Bytes> SortLegacyDevOrderByBootOrder(uefi::ByteView value) {
  const uefi::Result<std::vector<BootOptionRecord*>> found = OptionsWithGroups();
  if (!found || found->empty()) return std::nullopt;
  const std::vector<BootOptionRecord*>& options = *found;

  const std::vector<LegacyGroup> candidates = ReadLegacyGroups(value).groups;
  std::vector<LegacyGroup> groups;
  for (const BootOptionRecord* option : options) {
    const auto match =
        std::find_if(candidates.begin(), candidates.end(), [&](const LegacyGroup& group) {
          return group.type == option->LegacyType() &&
                 group.Contains(option->legacyDevices.front().bbs_index);
        });
    if (match == candidates.end()) return std::nullopt;
    groups.push_back(*match);
  }

  uefi::Bytes sorted = PaddedTo(Arrange(options, groups), value.size());
  SignalIfOrderChanges(sorted);
  return sorted;
}

size_t RoomToSortLegacyDevOrder(uefi::ByteView value) { return RoomToArrange(value.size()); }

EFI_STATUS SaveLegacyDevOrder() {
  const uefi::Result<std::vector<BootOptionRecord*>> found = OptionsWithGroups();
  if (!found) return found.status();
  const std::vector<BootOptionRecord*>& options = *found;
  const uefi::ByteView cached = engine::CachedVariable(engine::var::kLegacyDevOrder);
  if (options.empty() || cached.empty()) return EFI_SUCCESS;
  if (!uefi::PoolHasRoom(RoomToSave(cached.size(), options.size()), 1)) {
    return EFI_OUT_OF_RESOURCES;
  }

  std::vector<LegacyGroup> groups;
  uefi::Bytes value;
  uefi::Bytes disabled_paths;
  for (const BootOptionRecord* option : options) {
    const std::optional<LegacyGroup> group = platform::ReadLegacyGroup(cached, option->groupOffset);
    if (!group) return EFI_VOLUME_CORRUPTED;
    groups.push_back(*group);
    const uefi::Result<LegacyGroup> stored = StoredForm(*group, *option, disabled_paths);
    if (!stored) return stored.status();
    stored->AppendTo(value);
  }

  value = PaddedTo(std::move(value), cached.size());
  SignalIfOrderChanges(value);
  uint32_t attributes = 0;
  if (!platform::kLegacyDevOrder.Read(&attributes)) attributes = uefi::kStoredRuntime;

  FirstFailure result;
  result.Note(StoreValue(platform::kLegacyDevOrder.WithAttributes(attributes), value));
  // The offsets also serve the stored value, so they move only when that has.
  if (!result.failed())
    engine::CurrentValues[engine::var::kLegacyDevOrder] =
        PaddedTo(Arrange(options, groups), cached.size());
  result.Note(StoreValue(platform::kDisabledDevs, disabled_paths));
  return result.status();
}

}  // namespace post
