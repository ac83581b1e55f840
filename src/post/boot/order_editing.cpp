#include "post/boot/order_editing.h"

#include <algorithm>

#include "engine/variable_cache.h"
#include "platform/legacy_groups.h"
#include "uefi/byte_reader.h"

namespace post {
namespace {

namespace var = engine::var;

std::optional<uint16_t> current_legacy_option;

/// Changes one of the `count` cells that start at byte `first` of a cached variable.
std::optional<engine::Bytes> ComposeChange(engine::VariableIndex variable, size_t first,
                                           size_t count, size_t offset, uint16_t value,
                                           uint16_t marker) {
  engine::Bytes bytes = engine::GetVariableValue(variable);
  if (first > bytes.size() || offset < first) return std::nullopt;
  std::vector<uint16_t> cells = uefi::ReadArray<uint16_t>(std::span(bytes).subspan(first));
  cells.resize(std::min(cells.size(), count));

  const size_t position = (offset - first) / sizeof(uint16_t);
  if (position >= cells.size()) return std::nullopt;
  ChangeOrderCell(cells, position, value, marker);
  const uefi::ByteView changed = uefi::ElementBytes(cells);
  std::copy(changed.begin(), changed.end(), bytes.begin() + first);
  return bytes;
}

}  // namespace

BootOptionRecord* CurrentLegacyGroup() {
  return current_legacy_option ? FindBootOption(*current_legacy_option) : nullptr;
}

BootOptionRecord* FindLegacyBootOption(size_t n) {
  for (BootOptionRecord& option : BootOptions) {
    if (!option.legacyDevices.empty() && n-- == 0) return &option;
  }
  return nullptr;
}

void SelectLegacyBootOption(size_t n) {
  if (const BootOptionRecord* option = FindLegacyBootOption(n))
    current_legacy_option = option->number;
}

void ChangeOrderCell(std::span<uint16_t> cells, size_t position, uint16_t value, uint16_t marker) {
  const auto cell = cells.begin() + position;
  const auto holder = std::find(cells.begin(), cells.end(), value);
  if (*cell == value) return;

  if (value == marker) {
    *cell = marker;
    std::rotate(cell, cell + 1, cells.end());
  } else if (*cell != marker) {
    if (holder != cells.end()) *holder = *cell;
    *cell = value;
  } else if (holder != cells.end()) {
    std::rotate(holder, holder + 1, std::find(holder, cells.end(), marker));
  } else {
    *std::find(cells.begin(), cells.end(), marker) = value;
  }
}

std::optional<engine::Bytes> ComposeBootOrderChange(size_t offset, uint16_t value) {
  return ComposeChange(var::kBootOrder, 0, BootOptions.size(), offset, value, BootDisabledMarker);
}

std::optional<engine::Bytes> ComposeDriverOrderChange(size_t offset, uint16_t value) {
  return ComposeChange(var::kDriverOrder, 0, DriverOptions.size(), offset, value,
                       DriverDisabledMarker);
}

std::optional<engine::Bytes> ComposeLegacyDevOrderChange(size_t offset, uint16_t value) {
  const BootOptionRecord* option = CurrentLegacyGroup();
  if (!option) return std::nullopt;
  return ComposeChange(var::kLegacyDevOrder,
                       option->groupOffset + platform::LegacyGroup::kHeaderSize,
                       option->legacyCount(), offset, value, BootDisabledMarker);
}

}  // namespace post
