#include "gui/pages/board/board_info_provider.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "gui/pages/board/board_info.h"
#include "gui/pages/board/memory_items.h"
#include "gui/pages/board/storage_list.h"
#include "gui/pages/board/tuning_mode.h"
#include "uefi/system_table.h"

namespace gui {
namespace {

/// What a caller may write into without measuring first.
constexpr size_t kTextCharacters = 81;

/// Null when the pool is out of memory.
char16_t* NewPoolText(std::u16string_view text) {
  const size_t characters = std::max(kTextCharacters, text.size() + 1);
  void* buffer = nullptr;
  if (EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, characters * sizeof(char16_t), &buffer)))
    return nullptr;
  auto* characters_out = static_cast<char16_t*>(buffer);
  std::fill_n(std::copy(text.begin(), text.end(), characters_out), characters - text.size(), u'\0');
  return characters_out;
}

void FreeAndClear(char16_t** text) {
  if (text && *text) gBS->FreePool(std::exchange(*text, nullptr));
}

void ReplaceText(char16_t** text, std::u16string_view by) {
  FreeAndClear(text);
  *text = NewPoolText(by);
}

EFI_STATUS ProvideBoardInfoValue(uint32_t item, uint64_t* value) {
  if (value) *value = GetBoardInfoValue(BoardValue{item});
  return EFI_SUCCESS;
}

void ProvideDimmInfoText(uint32_t slot, char16_t** text) {
  if (text && !*text) *text = NewPoolText(GetDimmInfoText(slot));
}

EFI_STATUS ProvideDashboardItemText(uint32_t item, char16_t** text, uint64_t* value) {
  if (!text) return EFI_SUCCESS;
  const std::optional<std::u16string> shown = GetDashboardItemText(DashboardItem{item}, value);
  FreeAndClear(text);
  if (shown) *text = NewPoolText(*shown);
  return EFI_SUCCESS;
}

EFI_STATUS ProvideTuningMode(uint8_t* mode, uint8_t* count) {
  if (!mode || !count) return EFI_INVALID_PARAMETER;
  *mode = static_cast<uint8_t>(GetTuningMode());
  *count = kTuningModeCount;
  return EFI_SUCCESS;
}

EFI_STATUS ChooseTuningMode(uint8_t mode) {
  if (mode >= kTuningModeCount) return EFI_INVALID_PARAMETER;
  SetTuningMode(TuningMode{mode});
  return EFI_SUCCESS;
}

EFI_STATUS ProvideStorageDeviceText(uint8_t slot, const char16_t** text) {
  // The texts stay where they are until the next call for the same slot.
  static std::array<std::u16string, kStorageSlotCount> texts;
  if (!text || slot >= kStorageSlotCount) return EFI_INVALID_PARAMETER;
  texts[slot] = GetStorageDeviceText(slot);
  *text = texts[slot].c_str();
  return EFI_SUCCESS;
}

bool QueryDramProfile() { return false; }

uint64_t Spare() { return 0; }

bool ProvideMemoryItemState(uint16_t prompt, uint8_t* state) {
  const std::optional<MemoryItem> last = QueryMemoryItemState(prompt);
  if (last && state) *state = static_cast<uint8_t>(*last);
  return last.has_value();
}

void ProvideMemoryItemText(uint16_t prompt, uint8_t item, char16_t** text) {
  if (text) ReplaceText(text, GetMemoryItemText(prompt, MemoryItem{item}));
}

}  // namespace

const BoardInfoProvider kBoardInfoProvider = {
    .item_count = 3,
    .GetBoardInfoValue = ProvideBoardInfoValue,
    .fan_count = 3,
    .dimm_count = kDimmCount,
    .GetDimmInfoText = ProvideDimmInfoText,
    .GetDashboardItemText = ProvideDashboardItemText,
    .tuning_count = 3,
    .GetTuningMode = ProvideTuningMode,
    .SetTuningMode = ChooseTuningMode,
    .storage_slot_count = kStorageSlotCount,
    .GetStorageDeviceText = ProvideStorageDeviceText,
    .dram_profile_flag = false,
    .QueryDramProfile = QueryDramProfile,
    .Spare = Spare,
    .QueryMemoryItemState = ProvideMemoryItemState,
    .GetMemoryItemText = ProvideMemoryItemText,
    .flag = true,
};

}  // namespace gui
