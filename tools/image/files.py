"""Sections and firmware files."""

import struct
import uuid
from enum import IntEnum


class Section(IntEnum):
    COMPRESSION = 0x01
    GUID_DEFINED = 0x02
    PE32 = 0x10
    DXE_DEPEX = 0x13
    USER_INTERFACE = 0x15
    VOLUME_IMAGE = 0x17
    FREEFORM_SUBTYPE = 0x18
    RAW = 0x19


class FileType(IntEnum):
    FREEFORM = 0x02
    PEIM = 0x06
    DRIVER = 0x07
    APPLICATION = 0x09
    VOLUME_IMAGE = 0x0B
    PAD = 0xF0


SECTION_HEADER_SIZE = 4
SECTION_ALIGNMENT = 4
FILE_HEADER_SIZE = 24
MAX_SIZE = 0xFFFFFF  # Sizes have 24 bits.

_ATTRIBUTE_CHECKSUM = 0x40
_NO_CHECKSUM = 0xAA
_STATE_VALID = 0xF8  # Constructed, header valid and data valid, on flash that erases to ones.
_DEPEX_PUSH, _DEPEX_AND, _DEPEX_TRUE, _DEPEX_END = b"\x02", b"\x03", b"\x06", b"\x08"


def guid(text):
    return uuid.UUID(text).bytes_le


def padded(data, alignment, filler=b"\0"):
    return data + filler * (-len(data) % alignment)


def _size_field(size):
    if size >= MAX_SIZE:
        raise ValueError(f"{size} bytes do not fit in a section or a firmware file")
    return size.to_bytes(3, "little")


def section(kind, body):
    return _size_field(SECTION_HEADER_SIZE + len(body)) + bytes([kind]) + body


def join_sections(sections):
    return b"".join(padded(s, SECTION_ALIGNMENT) for s in sections[:-1]) + sections[-1]


def split_sections(data):
    """Yields (kind, body) for each section of a section stream."""
    offset = 0
    while offset + SECTION_HEADER_SIZE <= len(data):
        size = int.from_bytes(data[offset : offset + 3], "little")
        if size < SECTION_HEADER_SIZE or offset + size > len(data):
            raise ValueError("damaged section")
        yield data[offset + 3], data[offset + SECTION_HEADER_SIZE : offset + size]
        offset += size + -size % SECTION_ALIGNMENT


def depex_section(protocols):
    """The dependency expression that holds once all of `protocols` are installed."""
    pushes = b"".join(_DEPEX_PUSH + guid(protocol) for protocol in protocols) or _DEPEX_TRUE
    return section(Section.DXE_DEPEX, pushes + _DEPEX_AND * (len(protocols) - 1) + _DEPEX_END)


def name_section(name):
    return section(Section.USER_INTERFACE, (name + "\0").encode("utf-16-le"))


class File:
    """A firmware file; bytes(file) is its image."""

    def __init__(self, name, kind, body, attributes=0):
        self.name = name
        self.kind = kind
        self.body = body
        self.attributes = attributes

    @classmethod
    def parse(cls, data, offset=0):
        name, _, kind, attributes, size = struct.unpack_from("<16sHBB3s", data, offset)
        end = offset + int.from_bytes(size, "little")
        if not offset + FILE_HEADER_SIZE <= end <= len(data):
            raise ValueError("damaged firmware file")
        return cls(name, kind, data[offset + FILE_HEADER_SIZE : end], attributes)

    def __len__(self):
        return FILE_HEADER_SIZE + len(self.body)

    def __bytes__(self):
        fields = bytes([self.kind, self.attributes]) + _size_field(len(self))
        header_sum = -sum(self.name + fields) & 0xFF
        checked = self.attributes & _ATTRIBUTE_CHECKSUM
        body_sum = -sum(self.body) & 0xFF if checked else _NO_CHECKSUM
        return self.name + bytes([header_sum, body_sum]) + fields + bytes([_STATE_VALID]) + self.body

    @property
    def title(self):
        """The text of the user-interface section of a module or an application."""
        if self.kind in (FileType.PEIM, FileType.DRIVER, FileType.APPLICATION):
            for kind, body in split_sections(self.body):
                if kind == Section.USER_INTERFACE:
                    return body.decode("utf-16-le").rstrip("\0")
        return None


def driver_file(name, title, image, depends_on=(), data_sections=()):
    """A DXE driver. `data_sections` holds (sub-type GUID, bytes) pairs."""
    sections = [depex_section(depends_on), section(Section.PE32, image)]
    sections += [section(Section.FREEFORM_SUBTYPE, guid(g) + data) for g, data in data_sections]
    return File(guid(name), FileType.DRIVER, join_sections([*sections, name_section(title)]))


def pad_file(size):
    """A pad file that takes up `size` bytes, headers included."""
    return File(b"\xff" * 16, FileType.PAD, b"\xff" * (size - FILE_HEADER_SIZE))


def raw_file(name, data):
    """A free-form file with one raw section: a font, a logo."""
    return File(guid(name), FileType.FREEFORM, section(Section.RAW, data))
