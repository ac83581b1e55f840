// The record of board-information services, as the pages and other drivers call them. The texts
// that it hands out are pool buffers that belong to the caller.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/base.h"

namespace gui {

struct BoardInfoProvider {
  uint32_t item_count;
  /// Any `BoardValue`; 0 for the others. Always succeeds.
  EFI_STATUS (*GetBoardInfoValue)(uint32_t item, uint64_t* value);
  uint32_t fan_count;
  uint32_t dimm_count;
  /// Fills `*text` only when it is null.
  void (*GetDimmInfoText)(uint32_t slot, char16_t** text);
  /// Replaces `*text`, freeing the old one; for a fan `*value` receives its speed. Always succeeds.
  EFI_STATUS (*GetDashboardItemText)(uint32_t item, char16_t** text, uint64_t* value);
  uint32_t tuning_count;
  EFI_STATUS (*GetTuningMode)(uint8_t* mode, uint8_t* count);
  EFI_STATUS (*SetTuningMode)(uint8_t mode);
  uint32_t storage_slot_count;
  /// `*text` points at the slot's text, which stays the provider's.
  EFI_STATUS (*GetStorageDeviceText)(uint8_t slot, const char16_t** text);
  bool dram_profile_flag;
  bool (*QueryDramProfile)();
  uint64_t (*Spare)();
  /// TRUE with the row's last `MemoryItem` for a memory row.
  bool (*QueryMemoryItemState)(uint16_t prompt, uint8_t* state);
  /// Replaces `*text`, freeing the old one.
  void (*GetMemoryItemText)(uint16_t prompt, uint8_t item, char16_t** text);
  bool flag;
};
static_assert(sizeof(BoardInfoProvider) == 128);
static_assert(offsetof(BoardInfoProvider, GetBoardInfoValue) == 8);
static_assert(offsetof(BoardInfoProvider, dimm_count) == 20);
static_assert(offsetof(BoardInfoProvider, tuning_count) == 40);
static_assert(offsetof(BoardInfoProvider, storage_slot_count) == 64);
static_assert(offsetof(BoardInfoProvider, dram_profile_flag) == 80);
static_assert(offsetof(BoardInfoProvider, QueryMemoryItemState) == 104);
static_assert(offsetof(BoardInfoProvider, flag) == 120);

extern const BoardInfoProvider kBoardInfoProvider;

}  // namespace gui
