#include "tui/memo.h"

#include "engine/conditions.h"
#include "engine/hooks.h"
#include "tui/screen.h"
#include "tui/text.h"

namespace tui {

EFI_STATUS TuiMemo::GetControlHeight(size_t& height) const {
  height = WrapText(text_, width_).size();
  return EFI_SUCCESS;
}

EFI_STATUS TuiMemo::Initialize(const engine::ControlInfo& record) {
  if (const EFI_STATUS status = TuiControl::Initialize(record); EFI_ERROR(status)) return status;
  const platform::ColorScheme scheme = engine::GetColorSchemeHook();
  background_ = scheme.memo_background;
  foreground_ = 0;
  alignment_ = Alignment::Left;
  tick_countdown_ = record.refresh_interval;
  return EFI_SUCCESS;
}

void TuiMemo::Draw() {
  uint8_t colors = attribute();
  if (control_) {
    const engine::ConditionResult condition = engine::CheckControlCondition(*control_);
    if (condition == engine::ConditionResult::Suppressed) return;
    if (condition == engine::ConditionResult::GrayedOut) colors = kDarkGrey | background_;
  }
  // Clearing a rectangle would also blank the frame where a wide glyph lies beneath it.
  const std::u16string blanks(width_, u' ');
  for (size_t line = 0; line < height_; ++line) {
    DrawString(column_, row_ + line, blanks, colors);
  }
  const auto lines = WrapText(text_, width_);
  for (size_t line = 0; line < lines.size() && line < height_; ++line) {
    DrawAlignedString(column_, column_ + width_, row_ + line, alignment_, lines[line], colors);
  }
  MarkDirtyRows(row_, row_ + height_);
}

}  // namespace tui
