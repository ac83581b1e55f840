"""What the generators share: error reports, output files and C++ fragments."""

import os
import sys
import uuid
from pathlib import Path

BANNER = "// Generated at build time; do not edit.\n"


class SourceError(Exception):
    """A mistake in a resource's source. It fails the build with its message alone."""


def run(main):
    try:
        main()
    except SourceError as error:
        sys.exit(f"error: {error}")


def source_lines(path: Path):
    """Yields ("file:line", text) for each line that is neither blank nor a comment."""
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        line = line.strip()
        if line and not line.startswith("#"):
            yield f"{path}:{number}", line


def write_if_changed(path: Path, content: str | bytes):
    data = content.encode() if isinstance(content, str) else content
    if path.exists() and path.read_bytes() == data:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(f"{path.name}.{os.getpid()}.tmp")
    temporary.write_bytes(data)
    temporary.replace(path)


def write_constants_header(path: Path, text: str):
    """Writes a header of one-line constants, keeping its time stamp if it only gained lines.

    Code that compiled before cannot be using a new name, so nothing needs to be rebuilt.
    """
    only_grew = path.exists() and set(path.read_text().splitlines()) <= set(text.splitlines())
    before = path.stat() if only_grew else None
    write_if_changed(path, text)
    if before:
        os.utime(path, ns=(before.st_atime_ns, before.st_mtime_ns))


def cpp_guid(guid: uuid.UUID) -> str:
    first, second, third = guid.fields[:3]
    tail = ", ".join(f"0x{byte:02X}" for byte in guid.bytes[8:])
    return f"{{0x{first:08X}, 0x{second:04X}, 0x{third:04X}, {{{tail}}}}}"


class EmbeddedData:
    """The byte arrays of one generated C++ file. Equal contents are stored once."""

    _OCTAL = [f"\\{byte:o}" for byte in range(256)]
    _BYTES_PER_LINE = 256

    def __init__(self):
        self._names = {}

    def span(self, data: bytes) -> str:
        """Returns a C++ initialiser for a span over `data`."""
        name = self._names.setdefault(data, f"kData{len(self._names)}")
        return f"{{{name}, {len(data)}}}"

    def source(self, header: str, namespace: str, body: str) -> str:
        arrays = "".join(self._array(name, data) for data, name in self._names.items())
        return (
            f'{BANNER}#include "{header}"\n\n'
            '#pragma GCC diagnostic ignored "-Woverlength-strings"\n\n'
            f"namespace {namespace} {{\n\n{arrays}\n{body}\n}}  // namespace {namespace}\n"
        )

    def table_source(self, header: str, namespace: str, row_type: str, function: str, rows) -> str:
        """A source file whose `function` returns the (key, data) `rows`."""
        cells = "".join(f"    {{{key}, {self.span(data)}}},\n" for key, data in rows)
        body = (
            f"static constexpr {row_type} kRows[] = {{\n{cells}}};\n\n"
            f"std::span<const {row_type}> {function}() {{ return kRows; }}\n"
        )
        return self.source(header, namespace, body)

    def _array(self, name: str, data: bytes) -> str:
        # String literals compile far faster than lists of numbers.
        lines = (
            "".join(self._OCTAL[byte] for byte in data[start : start + self._BYTES_PER_LINE])
            for start in range(0, len(data), self._BYTES_PER_LINE)
        )
        literal = "\n".join(f'"{line}"' for line in lines)
        return f"alignas(8) static constexpr uint8_t {name}[] =\n{literal};\n"
