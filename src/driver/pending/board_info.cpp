// Stands in until the real one is built.

#include "gui/pages/board/memory_items.h"
#include "gui/pages/fan_tools.h"

std::optional<gui::MemoryItem> gui::QueryMemoryItemState(uint16_t) { return std::nullopt; }
std::u16string gui::GetMemoryItemText(uint16_t, MemoryItem) { return {}; }
void gui::tools::InitFanControl() {}
const platform::FanCurveRecord& gui::tools::CpuFanCurves() {
  static const platform::FanCurveRecord kNone{};
  return kNone;
}
