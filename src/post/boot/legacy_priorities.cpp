#include "post/boot/legacy_priorities.h"

#include <algorithm>

#include "platform/boot_manager.h"
#include "platform/legacy_groups.h"
#include "post/boot/bbs_table.h"

namespace post {
namespace {

/// Hands out ranks, after taking back those of an earlier launch.
class Ranking {
 public:
  explicit Ranking(const BbsTable& table)
      : table_(table), order_(platform::kLegacyDevOrder.Read().value_or({})) {
    for (BBS_TABLE& device : table_.devices) {
      if (device.BootPriority < BBS_DO_NOT_BOOT_FROM) device.BootPriority = BBS_UNPRIORITIZED_ENTRY;
    }
  }

  void RankNext(BBS_TABLE& device) { device.BootPriority = next_++; }

  /// Ranks the enabled devices of the option that `wanted` accepts by their present priority.
  /// False when its group is malformed.
  bool AssignGroupPriorities(const BootOptionRecord& option, bool (*wanted)(uint16_t priority)) {
    if (option.legacyDevices.empty()) return true;
    const std::optional<platform::LegacyGroup> group =
        platform::ReadLegacyGroup(order_, option.groupOffset);
    if (!group) return false;

    BarDevicesMissingFrom(*group, option);
    for (uint16_t entry : group->entries) {
      BBS_TABLE* device = platform::IsDisabledEntry(entry) ? nullptr : table_.Find(entry);
      if (device && wanted(device->BootPriority)) RankNext(*device);
    }
    return true;
  }

  void AssignAllGroupPriorities(std::span<const uint16_t> options, bool (*wanted)(uint16_t)) {
    for (uint16_t number : options) {
      const BootOptionRecord* option = FindBootOption(number);
      if (option && !AssignGroupPriorities(*option, wanted)) return;
    }
  }

 private:
  void BarDevicesMissingFrom(const platform::LegacyGroup& group, const BootOptionRecord& option) {
    for (const LegacyDeviceEntry& entry : option.legacyDevices) {
      const bool listed =
          std::any_of(group.entries.begin(), group.entries.end(),
                      [&](uint16_t cell) { return platform::BbsIndexOf(cell) == entry.bbs_index; });
      BBS_TABLE* device = table_.Find(entry.bbs_index);
      if (device && !listed) device->BootPriority = BBS_DO_NOT_BOOT_FROM;
    }
  }

  BbsTable table_;
  uefi::Bytes order_;
  uint16_t next_ = 0;
};

bool IsNeitherFirstNorBarred(uint16_t priority) {
  return priority != 0 && priority != BBS_DO_NOT_BOOT_FROM;
}

bool IsUnranked(uint16_t priority) { return priority == BBS_UNPRIORITIZED_ENTRY; }

}  // namespace

EFI_STATUS SetBbsPrioritiesForOrder(const BootOptionRecord& option,
                                    std::span<const uint16_t> remaining) {
  const uefi::Result<BbsTable> table = BbsTable::Get();
  if (!table) return table.status();

  Ranking ranking(*table);
  if (remaining.empty()) ranking.AssignGroupPriorities(option, IsNeitherFirstNorBarred);
  ranking.AssignAllGroupPriorities(remaining, IsNeitherFirstNorBarred);
  return EFI_SUCCESS;
}

EFI_STATUS SetBbsPrioritiesForDevice(const BootOptionRecord& option, size_t device) {
  const uefi::Result<BbsTable> table = BbsTable::Get();
  if (!table) return table.status();
  BBS_TABLE* chosen = table->Find(option.legacyDevices[device].bbs_index);
  if (!chosen) return EFI_NOT_FOUND;

  Ranking ranking(*table);
  ranking.RankNext(*chosen);
  ranking.AssignAllGroupPriorities(ReadBootOrder().value_or({}), IsUnranked);
  return EFI_SUCCESS;
}

}  // namespace post
