"""Renders the picture manifest, whose own header describes its format."""

import argparse
import hashlib
import io
import re
import struct
import subprocess
import uuid
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

from .output import (
    BANNER,
    SourceError,
    cpp_guid,
    run,
    source_lines,
    write_constants_header,
    write_if_changed,
)

ICON_PREFIX = "icon:"
DEFAULT_TINT = "#FFFFFF"
COLOUR = re.compile(r"colour\s+(\w+)\s+(#[0-9A-Fa-f]{6})")
THEME_COLOUR = re.compile(r"\bk(\w+) = 0xFF([0-9A-F]{6});")
PICTURE = re.compile(r"([A-Z]\w*)\s+(\S+)\s+([1-9]\d*)x([1-9]\d*)\s+(\S+)(.*)")
GUID = re.compile(r"[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}")
FILE_NAME = re.compile(r"[A-Za-z][\w.]{0,6}", re.ASCII)
PLACEHOLDER = re.compile(r"\$(\w+)")
# Pixels. A smaller picture is stored as a BMP with alpha: decoding its PNG took longer than
# unpacking its pixels from the flash, where they pack smaller than the PNG.
LARGEST_PLAIN_PICTURE = 8192


@dataclass
class Picture:
    name: str
    key: int | str | uuid.UUID  # id in the package, built-in file name or firmware file
    width: int
    height: int
    svg: str
    as_bmp: bool

    def declaration(self) -> str:
        if isinstance(self.key, int):
            return f"inline constexpr uint16_t {self.name} = {self.key};\n"
        if isinstance(self.key, str):
            return f'inline constexpr char {self.name}[] = "{self.key}";\n'
        return f"inline constexpr EFI_GUID {self.name} = {cpp_guid(self.key)};\n"


def parse_key(text: str, where: str) -> int | str | uuid.UUID:
    if text.isdecimal() and 1 <= int(text) <= 0xFFFF:
        return int(text)
    if GUID.fullmatch(text):
        return uuid.UUID(text)
    if FILE_NAME.fullmatch(text):
        return text
    raise SourceError(f"{where}: {text} is no id, GUID or file name of up to 7 characters")


def read_source(source: str, folder: Path, icons: Path, where: str) -> str:
    is_icon = source.startswith(ICON_PREFIX)
    path = icons / f"{source.removeprefix(ICON_PREFIX)}.svg" if is_icon else folder / source
    if not path.is_file():
        raise SourceError(f"{where}: there is no {path}")
    return path.read_text(encoding="utf-8")


def fill_in(svg: str, values: dict[str, str], where: str) -> str:
    def replace(match):
        if match[1] not in values:
            raise SourceError(f"{where}: the drawing uses ${match[1]}, which has no value")
        return values[match[1]]

    return PLACEHOLDER.sub(replace, svg).replace("currentColor", values["tint"])


def read_manifest(path: Path, icons: Path, theme: Path) -> list[Picture]:
    colours = {name: f"#{rgb}" for name, rgb in THEME_COLOUR.findall(theme.read_text())}
    pictures, taken = [], {}
    for where, line in source_lines(path):
        if match := COLOUR.fullmatch(line):
            colours[match[1]] = match[2]
            continue
        match = PICTURE.fullmatch(line)
        if not match:
            raise SourceError(f"{where}: expected Name key WIDTHxHEIGHT source [options]")
        name, key_text, width, height, source, options = match.groups()
        key = parse_key(key_text, where)
        for claim in (name, key):
            if taken.setdefault(claim, where) != where:
                raise SourceError(f"{where}: {claim} is already used at {taken[claim]}")

        values = colours | {"tint": DEFAULT_TINT, "format": "png"}
        for option in options.split():
            variable, _, value = option.rpartition("=")
            if not variable and value not in colours:
                raise SourceError(f"{where}: unknown colour {value}")
            values[variable or "tint"] = colours.get(value, value)
        if values["format"] not in ("png", "bmp"):
            raise SourceError(f"{where}: the format is png or bmp")
        svg = fill_in(read_source(source, path.parent, icons, where), values, where)
        pictures.append(Picture(name, key, int(width), int(height), svg, values["format"] == "bmp"))
    return pictures


def png_to_bmp(png: bytes) -> bytes:
    from PIL import Image

    output = io.BytesIO()
    Image.open(io.BytesIO(png)).convert("RGB").save(output, "BMP")
    return output.getvalue()


def png_to_bmp_with_alpha(png: bytes) -> bytes:
    """A 32-bit BMP, top row first, with the colours as they are in the PNG, not premultiplied."""
    from PIL import Image

    picture = Image.open(io.BytesIO(png)).convert("RGBA")
    width, height = picture.size
    pixels = picture.tobytes("raw", "BGRA")
    info_size = 108  # BITMAPV4HEADER, which holds the alpha mask.
    offset = 14 + info_size
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    bit_fields = 3
    info = struct.pack(
        "<IiiHHIIiiII", info_size, width, -height, 1, 32, bit_fields, len(pixels), 2835, 2835, 0, 0
    )
    masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    colour_space = struct.pack("<I", 0x73524742) + bytes(36 + 12)  # sRGB: no end points or gamma.
    return file_header + info + masks + colour_space + pixels


def render(picture: Picture, cache: Path) -> bytes:
    command = ["rsvg-convert", f"--width={picture.width}", f"--height={picture.height}"]
    if picture.as_bmp:
        command.append("--background-color=black")
    with_alpha = not picture.as_bmp and picture.width * picture.height <= LARGEST_PLAIN_PICTURE
    key = repr((command, picture.svg, with_alpha))
    cached = cache / hashlib.sha256(key.encode()).hexdigest()
    if cached.exists():
        return cached.read_bytes()
    result = subprocess.run(command, input=picture.svg.encode(), capture_output=True)
    if result.returncode != 0:
        raise SourceError(f"{picture.name}: {result.stderr.decode().strip()}")
    data = result.stdout
    if picture.as_bmp:
        data = png_to_bmp(data)
    elif with_alpha:
        data = png_to_bmp_with_alpha(data)
    write_if_changed(cached, data)
    return data


def render_all(pictures: list[Picture], cache: Path) -> list[bytes]:
    with ThreadPoolExecutor(max_workers=4) as pool:
        return list(pool.map(lambda picture: render(picture, cache), pictures))


def add_manifest_arguments(parser: argparse.ArgumentParser):
    parser.add_argument("--manifest", type=Path, required=True)
    parser.add_argument("--icons", type=Path, required=True, help="folder of the icon family")
    parser.add_argument("--theme", type=Path, required=True, help="the header that names colours")


def main():
    parser = argparse.ArgumentParser(description="Writes the header that names the pictures.")
    add_manifest_arguments(parser)
    parser.add_argument("--header", type=Path, required=True)
    args = parser.parse_args()

    pictures = read_manifest(args.manifest, args.icons, args.theme)
    constants = "".join(picture.declaration() for picture in pictures)
    write_constants_header(
        args.header,
        f'{BANNER}#pragma once\n\n#include <cstdint>\n\n#include "uefi/guid.h"\n\n'
        f"namespace picture {{\n\n{constants}\n}}  // namespace picture\n",
    )


if __name__ == "__main__":
    run(main)
