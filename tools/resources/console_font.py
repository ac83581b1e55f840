"""Makes the bitmap glyphs that the text console needs for the translated strings."""

import argparse
import struct
from pathlib import Path

from .fonts import characters_in_use
from .output import BANNER, EmbeddedData, SourceError, run, write_if_changed
from .strings import hii_package

SIMPLE_FONT_PACKAGE = 0x07
GLYPH_WIDE = 0x02
SOURCE_ROWS = 16
LAST_PLATFORM_CHARACTER = 0xFF  # Every UEFI console has Latin-1.

HEADER = f"""{BANNER}#pragma once

#include <cstdint>
#include <span>

namespace resources {{

/// One HII simple-font package.
std::span<const uint8_t> ConsoleFontPackage();

}}  // namespace resources
"""


def column(rows: bytes) -> bytes:
    """Pads 16 rows of 8 pixels to the console's 19, so that the baselines agree."""
    return b"\0" + rows + b"\0\0"


def font_package(source: Path, wanted: dict[int, str]) -> bytes:
    bitmaps = dict(line.split(":") for line in source.read_text().split())
    narrow, wide = [], []
    for code in sorted(code for code in wanted if code > LAST_PLATFORM_CHARACTER):
        rows = bytes.fromhex(bitmaps.get(f"{code:04X}", ""))
        if len(rows) == SOURCE_ROWS:
            narrow.append(struct.pack("<HB", code, 0) + column(rows))
        elif len(rows) == 2 * SOURCE_ROWS:
            halves = column(rows[0::2]) + column(rows[1::2])
            wide.append(struct.pack("<HB", code, GLYPH_WIDE) + halves + bytes(3))
        else:
            raise SourceError(f"{wanted[code]}: the console font has no glyph for U+{code:04X}")
    counts = struct.pack("<HH", len(narrow), len(wide))
    return hii_package(SIMPLE_FONT_PACKAGE, counts + b"".join(narrow + wide))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("strings", type=Path, help="folder of .strings files")
    parser.add_argument("--source", type=Path, required=True, help="the full font, as .hex")
    parser.add_argument("--output", type=Path, required=True, help="folder of the generated files")
    args = parser.parse_args()

    data = EmbeddedData()
    package = data.span(font_package(args.source, characters_in_use([args.strings])))
    body = f"std::span<const uint8_t> ConsoleFontPackage() {{ return {package}; }}\n"
    write_if_changed(args.output / "console_font.h", HEADER)
    source = data.source("generated/console_font.h", "resources", body)
    write_if_changed(args.output / "console_font.cpp", source)


if __name__ == "__main__":
    run(main)
