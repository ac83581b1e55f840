"""Compiles a folder of <language>.strings files into named ids and HII string packages.

en-US.strings fixes the ids (`Name 503 = "text"`); the other files translate (`Name = "text"`).
A folder holds en-US alone or all nine languages. String 1 is the language's display name.
"""

import argparse
import re
import struct
import uuid
from dataclasses import dataclass
from pathlib import Path

from .output import (
    BANNER,
    EmbeddedData,
    SourceError,
    run,
    source_lines,
    write_constants_header,
    write_if_changed,
)

ENGLISH = "en-US"
LANGUAGES = (ENGLISH, "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR")
LANGUAGE_NAME_ID = 1
LAST_ID = 0xFFFE

PACKAGE_STRINGS = 0x04
PACKAGE_END = 0xDF
BLOCK_END = 0x00
BLOCK_STRING_UCS2 = 0x14
BLOCK_SKIP2 = 0x21

LINE = re.compile(r'([A-Za-z_]\w*)(?:\s+(\d+))?\s*=\s*"((?:[^"\\]|\\.)*)"', re.ASCII)
ESCAPE = re.compile(r"\\(x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|.)")
SIMPLE_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "e": "\x1b", '"': '"', "\\": "\\"}
DIRECTIVE = re.compile(r"%%|%[-+0#]*[\d*]*(?:\.[\d*]+)?[lL]*[aAcdfgiprsSuxX]")


@dataclass
class Entry:
    where: str
    id: int | None
    text: str


@dataclass
class StringSet:
    ids: dict[str, int]
    texts: dict[str, dict[int, str]]  # by language, then by id


def unescape(literal: str, where: str) -> str:
    def replace(match):
        code = match[1]
        if len(code) > 1:
            return chr(int(code[1:], 16))
        if code not in SIMPLE_ESCAPES:
            raise SourceError(f"{where}: unknown escape \\{code}")
        return SIMPLE_ESCAPES[code]

    text = ESCAPE.sub(replace, literal)
    if any(c == "\0" or "\ud800" <= c <= "\udfff" or c > "\uffff" for c in text):
        raise SourceError(f"{where}: a character does not fit a UCS-2 string")
    return text


def read_language(path: Path) -> dict[str, Entry]:
    if not path.exists():
        raise SourceError(f"{path} is missing")
    entries = {}
    for where, line in source_lines(path):
        match = LINE.fullmatch(line)
        if not match:
            raise SourceError(f'{where}: expected Name [id] = "text"')
        name, number, literal = match.groups()
        if name in entries:
            raise SourceError(f"{where}: {name} is already defined at {entries[name].where}")
        entries[name] = Entry(where, int(number) if number else None, unescape(literal, where))
    return entries


def check_ids(english: dict[str, Entry], folder: Path):
    owners = {}
    for name, entry in english.items():
        if entry.id is None or not 1 <= entry.id <= LAST_ID:
            raise SourceError(f"{entry.where}: {name} needs an id from 1 to {LAST_ID}")
        if owners.setdefault(entry.id, name) != name:
            raise SourceError(f"{entry.where}: id {entry.id} already belongs to {owners[entry.id]}")
    if LANGUAGE_NAME_ID not in owners:
        raise SourceError(f'{folder}: {ENGLISH} lacks its name: LanguageName 1 = "English"')


def directives(text: str) -> list[str]:
    return [directive for directive in DIRECTIVE.findall(text) if directive != "%%"]


def check_translation(english: dict[str, Entry], translation: dict[str, Entry], language: str):
    for name, entry in translation.items():
        if name not in english:
            raise SourceError(f"{entry.where}: {name} is not in {ENGLISH}")
        if entry.id is not None:
            raise SourceError(f"{entry.where}: only {ENGLISH} gives ids")
        found, expected = directives(entry.text), directives(english[name].text)
        if found != expected:
            raise SourceError(f"{entry.where}: {name} formats {found}, but {ENGLISH} {expected}")
    for name, entry in english.items():
        if name not in translation:
            raise SourceError(f"{entry.where}: {name} has no {language} translation")


def read_string_set(folder: Path) -> StringSet:
    present = {path.stem for path in folder.glob("*.strings")}
    if unknown := present - set(LANGUAGES):
        raise SourceError(f"{folder}: unknown language {min(unknown)}")
    languages = (ENGLISH,) if present <= {ENGLISH} else LANGUAGES
    files = {language: read_language(folder / f"{language}.strings") for language in languages}

    english = files[ENGLISH]
    check_ids(english, folder)
    for language in languages[1:]:
        check_translation(english, files[language], language)
    ids = {name: entry.id for name, entry in english.items()}
    texts = {
        language: {ids[name]: entry.text for name, entry in entries.items()}
        for language, entries in files.items()
    }
    return StringSet(ids, texts)


def hii_package(kind: int, body: bytes) -> bytes:
    return struct.pack("<I", kind << 24 | 4 + len(body)) + body


def string_package(language: str, texts: dict[int, str]) -> bytes:
    blocks = bytearray()
    next_id = 1
    for string_id, text in sorted(texts.items()):
        if string_id > next_id:
            blocks += struct.pack("<BH", BLOCK_SKIP2, string_id - next_id)
        blocks.append(BLOCK_STRING_UCS2)
        blocks += (text + "\0").encode("utf-16-le")
        next_id = string_id + 1
    blocks.append(BLOCK_END)

    fields = struct.Struct("<II32xH")  # header size, offset of the blocks, window, name id
    code = language.encode() + b"\0"
    size = 4 + fields.size + len(code)
    return hii_package(PACKAGE_STRINGS, fields.pack(size, size, LANGUAGE_NAME_ID) + code + blocks)


def package_list(guid: uuid.UUID, strings: StringSet) -> bytes:
    packages = b"".join(string_package(*language) for language in strings.texts.items())
    packages += hii_package(PACKAGE_END, b"")
    return guid.bytes_le + struct.pack("<I", 20 + len(packages)) + packages


def header_text(namespace: str, ids: dict[str, int]) -> str:
    constants = "".join(f"inline constexpr uint16_t {name} = {n};\n" for name, n in ids.items())
    return f"""{BANNER}#pragma once

#include <cstdint>
#include <span>

namespace {namespace} {{

/// A whole HII package list that holds nothing but the strings.
std::span<const uint8_t> PackageList();

/// The string packages alone, one for each language, to join other packages in a list.
inline std::span<const uint8_t> Packages() {{
  constexpr std::size_t kListHeaderSize = 20, kEndPackageSize = 4;
  const auto list = PackageList();
  return list.subspan(kListHeaderSize, list.size() - kListHeaderSize - kEndPackageSize);
}}

{constants}
}}  // namespace {namespace}
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    parser.add_argument("--output", type=Path, required=True, help="root of the generated files")
    parser.add_argument("--header", required=True, help="the header's path below that root")
    parser.add_argument("--namespace", required=True)
    args = parser.parse_args()

    strings = read_string_set(args.folder)
    data = package_list(uuid.uuid5(uuid.NAMESPACE_URL, args.header), strings)
    embedded = EmbeddedData()
    body = f"std::span<const uint8_t> PackageList() {{ return {embedded.span(data)}; }}\n"

    header = args.output / args.header
    write_constants_header(header, header_text(args.namespace, strings.ids))
    write_if_changed(header.with_suffix(".cpp"), embedded.source(args.header, args.namespace, body))
    write_if_changed(header.with_suffix(".hii"), data)


if __name__ == "__main__":
    run(main)
