#include "post/screen/progress_bar.h"

#include <optional>

namespace post {
namespace {

constexpr Pixel kBackground = {0, 0, 0, 0};
constexpr Pixel kForeground = {0xC0, 0xC0, 0xC0, 0};
constexpr size_t kBorder = 2;

struct ProgressBarState {
  PixelRect bounds;
  size_t step_width;
  size_t filled = 0;
};

constinit std::optional<ProgressBarState> bar;
constinit bool visible = false;

void DrawProgressBar() {
  const auto [x, y, width, height] = bar->bounds;
  FillGopRect(bar->bounds, kBackground);
  FillGopRect({x, y, bar->filled, height}, kForeground);
  FillGopRect({x, y, width, kBorder}, kForeground);
  FillGopRect({x, y + height - kBorder, width, kBorder}, kForeground);
  FillGopRect({x, y, kBorder, height}, kForeground);
  FillGopRect({x + width - kBorder, y, kBorder, height}, kForeground);
}

}  // namespace

EFI_STATUS InitProgressBar(PixelRect bounds, size_t steps) {
  if (steps == 0) return EFI_INVALID_PARAMETER;
  const size_t step_width = bounds.width / steps;
  bounds.width = step_width * steps;
  bar = ProgressBarState{bounds, step_width};
  return EFI_SUCCESS;
}

EFI_STATUS AdvanceProgressBar() {
  if (!bar) return EFI_UNSUPPORTED;
  bar->filled += bar->step_width;
  if (visible && bar->filled <= bar->bounds.width) DrawProgressBar();
  return EFI_SUCCESS;
}

void RevealProgressBar() {
  visible = true;
  AdvanceProgressBar();
}

}  // namespace post
