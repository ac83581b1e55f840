"""Cuts the interface font down to the characters that the firmware can show."""

import argparse
import io
import re
from pathlib import Path

from .output import SourceError, run, source_lines, write_if_changed
from .strings import read_string_set

RANGE = re.compile(r"([0-9A-F]{4})(?:-([0-9A-F]{4}))?(?:\s.*)?")
# What FreeType needs to draw and measure unhinted glyphs, and the licence notice.
KEPT_TABLES = {"head", "hhea", "maxp", "OS/2", "hmtx", "cmap", "loca", "glyf", "name"}
# The font's curly quotes are as wide as an ideograph, which tears French and German text apart.
NARROW_QUOTES = str.maketrans("‘’“”", "''\"\"")


def read_ranges(path: Path) -> set[int]:
    characters = set()
    for where, line in source_lines(path):
        match = RANGE.fullmatch(line)
        if not match:
            raise SourceError(f"{where}: expected a range such as 0020-007E")
        characters.update(range(int(match[1], 16), int(match[2] or match[1], 16) + 1))
    return characters


def characters_in_use(folders: list[Path]) -> dict[int, str]:
    """Maps each printable character of the string sets to one string that has it."""
    users = {}
    for folder in folders:
        strings = read_string_set(folder)
        for language, texts in strings.texts.items():
            for name, string_id in strings.ids.items():
                user = f"{folder}/{language}.strings: {name}"
                users.update((ord(c), user) for c in texts[string_id] if c >= " ")
    return users


def cut(source: Path, optional: set[int], required: dict[int, str]) -> bytes:
    # Imported here because most runs find the font up to date, and the import is slow.
    from fontTools import subset, ttLib

    font = ttLib.TTFont(source, fontNumber=0, lazy=True, recalcBBoxes=False, recalcTimestamp=False)
    font.setGlyphOrder([".notdef"] + [f"g{n}" for n in range(1, font["maxp"].numGlyphs)])
    missing = sorted(required.keys() - font.getBestCmap().keys())
    if missing:
        reports = (f"{required[c]}: the font has no glyph for U+{c:04X} {chr(c)}" for c in missing)
        raise SourceError("\n".join(reports))

    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap.update({wide: table.cmap[narrow] for wide, narrow in NARROW_QUOTES.items()})

    options = subset.Options(hinting=False, notdef_outline=True, name_IDs=["*"])
    options.drop_tables = [tag for tag in font.reader.keys() if tag not in KEPT_TABLES]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=optional | required.keys())
    subsetter.subset(font)
    output = io.BytesIO()
    font.save(output)
    return output.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("strings", type=Path, nargs="+", help="folders of .strings files")
    parser.add_argument("--source", type=Path, required=True, help="the full font")
    parser.add_argument("--ranges", type=Path, required=True, help="characters to keep besides")
    parser.add_argument("--output", type=Path, required=True)
    args = parser.parse_args()

    optional = read_ranges(args.ranges)
    required = characters_in_use(args.strings)
    tool_and_font = [path.stat().st_mtime_ns for path in (Path(__file__), args.source)]
    recipe = repr((tool_and_font, sorted(optional), sorted(required)))
    last_recipe = args.output.with_suffix(".recipe")
    if args.output.exists() and last_recipe.exists() and last_recipe.read_text() == recipe:
        return
    write_if_changed(args.output, cut(args.source, optional, required))
    write_if_changed(last_recipe, recipe)


if __name__ == "__main__":
    run(main)
