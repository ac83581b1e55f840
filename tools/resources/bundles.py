"""Sorts the font and the rendered pictures into the three places that hold them.

Built-in files are linked into the setup browser, packed with LZMA since flash is scarce; firmware
files go into the flash image (and the sandbox's volume), and the picture package is linked into the
board's image-resource driver.
"""

import argparse
import lzma
import uuid
from pathlib import Path

from image.flash import compress_lzma

from .output import BANNER, EmbeddedData, cpp_guid, run, source_lines, write_if_changed
from .pictures import add_manifest_arguments, parse_key, read_manifest, render_all

HEADER = """{banner}#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "uefi/guid.h"

namespace resources {{

struct {row_type} {{
  {key_field};
  std::span<const uint8_t> data;
}};

std::span<const {row_type}> {table}();

}}  // namespace resources
"""


def write_table(output: Path, stem: str, row_type: str, key_field: str, rows, table=None):
    table = table or f"{row_type}s"
    header = HEADER.format(banner=BANNER, row_type=row_type, key_field=key_field, table=table)
    source = EmbeddedData().table_source(f"generated/{stem}.h", "resources", row_type, table, rows)
    write_if_changed(output / f"{stem}.h", header)
    write_if_changed(output / f"{stem}.cpp", source)


def write_raw_files(folder: Path, files: dict[uuid.UUID, bytes]):
    paths = {folder / f"{str(guid).upper()}.raw": data for guid, data in files.items()}
    for stale in set(folder.glob("*.raw")) - paths.keys():
        stale.unlink()
    for path, data in paths.items():
        write_if_changed(path, data)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    add_manifest_arguments(parser)
    parser.add_argument("--font", type=Path, required=True, help="the cut font")
    parser.add_argument("--font-files", type=Path, required=True, help="list of where it goes")
    parser.add_argument("--output", type=Path, required=True)
    args = parser.parse_args()

    pictures = read_manifest(args.manifest, args.icons, args.theme)
    contents = dict(zip((p.key for p in pictures), render_all(pictures, args.output / "rendered")))
    font = args.font.read_bytes()
    for where, line in source_lines(args.font_files):
        name = line.split()[0]
        contents[name if name.endswith(".ttf") else parse_key(name, where)] = font

    def keyed_by(kind):
        return {key: data for key, data in contents.items() if isinstance(key, kind)}

    packing = lzma.PRESET_EXTREME | 9
    builtin = [(f'"{name}"', compress_lzma(data, packing)) for name, data in keyed_by(str).items()]
    firmware = [(cpp_guid(guid), data) for guid, data in keyed_by(uuid.UUID).items()]
    packaged = sorted(keyed_by(int).items())
    write_table(
        args.output,
        "builtin_files",
        "BuiltinFile",
        "std::string_view name",
        builtin,
        table="BuiltinFileTable",
    )
    write_table(args.output, "firmware_files", "FirmwareFile", "EFI_GUID guid", firmware)
    write_table(args.output, "picture_package", "PackagedPicture", "uint16_t id", packaged)
    write_raw_files(args.output / "firmware_files", keyed_by(uuid.UUID))


if __name__ == "__main__":
    run(main)
