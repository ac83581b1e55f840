#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "tui/screen.h"
#include "uefi/protocol/simple_text_output.h"

namespace tui {

/// Sends a console the differences between two images. Consoles are slow, serial ones above all,
/// so long unchanged stretches are left out and the cursor and attribute are set only on a change.
class RowWriter {
 public:
  /// `line` holds a row's characters and their terminator.
  RowWriter(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console, const ScreenBuffer& wanted,
            const ScreenBuffer& shown, std::span<char16_t> line)
      : console_(console), wanted_(wanted), shown_(shown), line_(line) {}

  void WriteRow(size_t row);

 private:
  /// The cells from `begin` up to, but not including, `end`.
  struct Run {
    size_t begin;
    size_t end;

    size_t size() const { return end - begin; }
  };

  size_t NextGlyph(size_t cell) const;
  bool SameAttributes(Run run) const;
  bool SameCharacters(Run run) const;
  /// From the first glyph that differs to the last one that needs rewriting.
  std::optional<Run> ChangedGlyphs(Run run) const;
  /// Writes or skips the front of a run of one attribute, and returns the cell to go on from.
  size_t Advance(Run run);
  void Write(Run run);
  void MoveCursor(size_t cell);

  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console_;
  const ScreenBuffer& wanted_;
  const ScreenBuffer& shown_;
  std::span<char16_t> line_;
  std::optional<uint8_t> attribute_;
  std::optional<size_t> cursor_;
};

}  // namespace tui
