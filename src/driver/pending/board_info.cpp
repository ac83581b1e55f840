// Stands in until the real one is built.

#include "gui/pages/board/board_info.h"
#include "gui/pages/board/memory_items.h"

void gui::InitBoardInfo() {}
std::optional<std::u16string> gui::GetDashboardItemText(DashboardItem) { return std::nullopt; }
bool gui::IsSetupByte452Clear() { return true; }
std::optional<gui::MemoryItem> gui::QueryMemoryItemState(uint16_t) { return std::nullopt; }
std::u16string gui::GetMemoryItemText(uint16_t, MemoryItem) { return {}; }
