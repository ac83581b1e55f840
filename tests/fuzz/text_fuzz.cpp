// An odd first byte makes the rest a font file, as a drive may hold one; an even one makes it a
// string of another driver's package, as the text screens and the graphical pages show it. The
// first byte also sets the width and the size.

#include "gui/core/canvas.h"
#include "gui/core/text.h"
#include "gui/core/text/font_table.h"
#include "gui/core/text/text_layout.h"
#include "gui/core/text/typeface.h"
#include "sandbox/machine.h"
#include "tui/text.h"
#include "uefi/pool.h"
#include "uefi/text.h"

namespace {

constexpr std::u16string_view kSample = u"Ag \x1b[33mTempo\x1b[0m \u65e5\u672c \u0416 \U0001F600";

void ShowAsText(const std::u16string& text, uint8_t shape) {
  const size_t columns = shape % 80 + 1;
  static_cast<void>(tui::ParseColorEscape(text));
  static_cast<void>(tui::StripColorEscapes(text));
  static_cast<void>(tui::CutToWidth(text, columns));
  static_cast<void>(tui::MaxLineWidth(text));
  for (const std::u16string& line : tui::WrapText(text, columns)) tui::TextWidth(line);

  const gui::TextLayout::Options options = {.font = {shape % 24 + 1}};
  const int width = shape * 3;
  gui::TextLayout layout;
  layout.SetLayoutText(text);
  static_cast<void>(layout.GetTextBlockHeight(width, options));
  gui::Canvas canvas;
  layout.LayoutText(canvas, gui::Rect::FromSize(0, 0, width, 64), options, {});
  canvas.RenderTo(*gui::Bitmap::Create(32, 16));
}

void UseAsFont(uefi::ByteView file, uint8_t shape) {
  auto copy = uefi::PoolBuffer::CopyOf(file);
  if (!copy) return;
  const auto typeface = gui::Typeface::Create(*std::move(copy));
  if (!typeface) return;
  const int size = shape % 40 + 1;
  static_cast<void>(typeface->GetMetrics(size));
  static_cast<void>(typeface->RenderLine(kSample, size, shape % 3 / 3.0f));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool started = (sandbox::PowerOn(), gui::LoadGuiFonts(), true);
  if (size == 0) return 0;
  const uefi::ByteView input(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    ShowAsText(uefi::WideTextIn(input), data[0] / 2);
  } else {
    UseAsFont(input, data[0] / 2);
  }
  return 0;
}
