"""Boot options for the machine tests, and the loader that reports how it was started."""

import struct

from machine.nvram import GLOBAL, Variable

from tests.machine.harness import application

ACTIVE = 1
HIDDEN = 8
END_NODE = b"\x7f\xff\x04\x00"
# Without it the board adds its own entries; without a pointer, entering setup returns at once.
OWN_OPTIONS_ONLY = ["no-boot-entries", "no-pointer"]


def reporting_loader():
    return application("report")


def _node(kind, subtype, data):
    return struct.pack("<BBH", kind, subtype, 4 + len(data)) + data


def short_path(disk, file):
    """The path of a file on the GPT partition of `disk`, wherever that disk is attached."""
    partition = struct.pack(
        "<IQQ16sBB", 1, disk.first_sector, disk.sectors, disk.partition_guid.bytes_le, 2, 2
    )
    return _node(4, 1, partition) + _node(4, 4, f"\\{file}\0".encode("utf-16-le")) + END_NODE


def boot_option(number, path, load_options=b"", attributes=ACTIVE):
    description = f"Option {number}\0".encode("utf-16-le")
    value = struct.pack("<IH", attributes, len(path)) + description + path + load_options
    return Variable(f"Boot{number:04X}", GLOBAL, value)


def boot_order(*numbers):
    return Variable("BootOrder", GLOBAL, struct.pack(f"<{len(numbers)}H", *numbers))
