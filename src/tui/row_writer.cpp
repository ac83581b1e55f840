#include "tui/row_writer.h"

#include <algorithm>

#include "tui/text.h"

namespace tui {
namespace {

/// Up to this many unchanged cells are cheaper to send again than to step over.
constexpr size_t kShortStretch = 10;

}  // namespace

void RowWriter::WriteRow(size_t row) {
  Run line{CellIndex(0, row), CellIndex(0, row + 1)};
  if (SameAttributes(line) && SameCharacters(line)) return;
  // Writing the bottom-right cell would scroll the console.
  if (row == ScreenRows - 1) --line.end;

  console_.EnableCursor(&console_, false);
  MoveCursor(line.begin);
  for (size_t begin = line.begin; begin < line.end;) {
    size_t end = begin;
    while (end < line.end && wanted_.attribute[end] == wanted_.attribute[begin]) {
      end = NextGlyph(end);
    }
    begin = Advance({begin, std::min(end, line.end)});
  }
}

size_t RowWriter::NextGlyph(size_t cell) const {
  return cell + (IsWideGlyph(wanted_.character[cell]) ? 2 : 1);
}

bool RowWriter::SameAttributes(Run run) const {
  const uint8_t* wanted = &wanted_.attribute[run.begin];
  return std::equal(wanted, wanted + run.size(), &shown_.attribute[run.begin]);
}

bool RowWriter::SameCharacters(Run run) const {
  const char16_t* wanted = &wanted_.character[run.begin];
  return std::equal(wanted, wanted + run.size(), &shown_.character[run.begin]);
}

std::optional<RowWriter::Run> RowWriter::ChangedGlyphs(Run run) const {
  std::optional<Run> changed;
  for (size_t cell = run.begin; cell < run.end; cell = NextGlyph(cell)) {
    if (wanted_.character[cell] == shown_.character[cell]) continue;
    changed = Run{changed ? changed->begin : cell, NextGlyph(cell)};
  }
  // Overwriting the first half of a wide glyph leaves its second half to be overwritten too.
  if (changed && changed->end < run.end && IsWideGlyph(shown_.character[changed->end - 1])) {
    changed->end = NextGlyph(changed->end);
  }
  return changed;
}

size_t RowWriter::Advance(Run run) {
  if (run.size() > kShortStretch && SameAttributes(run)) {
    const std::optional<Run> changed = ChangedGlyphs(run);
    if (!changed) return run.end;
    if (changed->begin - run.begin > kShortStretch) return changed->begin;
    if (changed->end + kShortStretch <= run.end) run.end = changed->end;
  }
  Write(run);
  return run.end;
}

void RowWriter::Write(Run run) {
  size_t length = 0;
  for (size_t cell = run.begin; cell < run.end && length + 1 < line_.size();
       cell = NextGlyph(cell)) {
    line_[length++] = wanted_.character[cell];
  }
  line_[length] = 0;
  if (attribute_ != wanted_.attribute[run.begin]) {
    attribute_ = wanted_.attribute[run.begin];
    console_.SetAttribute(&console_, *attribute_);
  }
  MoveCursor(run.begin);
  console_.OutputString(&console_, line_.data());

  // Consoles disagree on where the cursor stands after a wide glyph or after the last column.
  const bool known = length == run.size() && run.end % ScreenColumns != 0;
  cursor_ = known ? std::optional(run.end) : std::nullopt;
}

void RowWriter::MoveCursor(size_t cell) {
  if (cursor_ == cell) return;
  console_.SetCursorPosition(&console_, cell % ScreenColumns, cell / ScreenColumns);
  cursor_ = cell;
}

}  // namespace tui
