"""Disk images with one FAT volume, made and read without root."""

import struct
import subprocess
import uuid
import zlib
from pathlib import Path, PurePosixPath

SECTOR = 512
MEGABYTE = 1 << 20
DEFAULT_LOADER = "EFI/BOOT/BOOTX64.EFI"

_FIRST_SECTOR = MEGABYTE // SECTOR
_ESP_TYPE = uuid.UUID("C12A7328-F81F-11D2-BA4B-00A0C93EC93B")
_GPT_ENTRIES, _GPT_ENTRY_SIZE = 128, 128
_GPT_TABLE_SECTORS = _GPT_ENTRIES * _GPT_ENTRY_SIZE // SECTOR
_MBR_TYPE_FAT, _MBR_TYPE_GPT = 0x0E, 0xEE


def _mbr(kind, first, count):
    entry = struct.pack("<B3sB3sII", 0, b"\0\2\0", kind, b"\xff\xff\xff", first, count)
    return bytes(446) + entry.ljust(64, b"\0") + b"\x55\xaa"


class Disk:
    """A disk image. `scheme` is "gpt", "mbr", or None for a volume that fills the disk.

    A `label` of None leaves the volume without one.
    """

    def __init__(self, path, files=None, *, megabytes=32, scheme="gpt", label="DATA"):
        self.path = Path(path)
        self.partition_guid = uuid.uuid4()
        self._total = megabytes * MEGABYTE // SECTOR
        self.first_sector = _FIRST_SECTOR if scheme else 0
        self.sectors = self._total - 2 * self.first_sector
        with open(self.path, "wb") as image:
            image.truncate(self._total * SECTOR)
            for sector, data in self._partition_table(scheme):
                image.seek(sector * SECTOR)
                image.write(data)
        named = ["-v", label] if label is not None else []
        self._mtools("mformat", "-T", str(self.sectors), "-h", "64", "-s", "32", *named, "::")
        for name, content in (files or {}).items():
            self.write(name, content)

    def write(self, name, content):
        """Stores bytes, or a copy of the file at a Path, making folders as needed."""
        for folder in reversed(PurePosixPath(name).parents[:-1]):
            self._mtools("mmd", "-D", "s", f"::{folder}", check=False)
        data = content.read_bytes() if isinstance(content, Path) else content
        self._mtools("mcopy", "-o", "-", f"::{name}", input=data)

    def read(self, name):
        return self._mtools("mcopy", f"::{name}", "-")

    def names(self):
        """The paths of all files."""
        listing = self._mtools("mdir", "-b", "-/", "::", check=False).decode().splitlines()
        return [line.removeprefix("::/") for line in listing if not line.endswith("/")]

    def _mtools(self, tool, *arguments, input=b"", check=True):
        volume = f"{self.path}@@{self.first_sector * SECTOR}"
        command = [tool, "-i", volume, *arguments]
        result = subprocess.run(command, input=input, capture_output=True)
        if check and result.returncode:
            raise OSError(f"{tool}: {result.stderr.decode().strip()}")
        return result.stdout

    def _partition_table(self, scheme):
        """Yields (sector, bytes)."""
        if scheme == "mbr":
            yield 0, _mbr(_MBR_TYPE_FAT, self.first_sector, self.sectors)
        elif scheme == "gpt":
            yield 0, _mbr(_MBR_TYPE_GPT, 1, self._total - 1)
            yield from self._gpt()

    def _gpt(self):
        extent = self.first_sector, self.first_sector + self.sectors - 1
        entry = _ESP_TYPE.bytes_le + self.partition_guid.bytes_le + struct.pack("<QQQ", *extent, 0)
        table = entry.ljust(_GPT_TABLE_SECTORS * SECTOR, b"\0")
        last = self._total - 1
        usable = 2 + _GPT_TABLE_SECTORS, last - _GPT_TABLE_SECTORS - 1
        disk_guid = uuid.uuid4().bytes_le
        for here, other, table_at in ((1, last, 2), (last, 1, last - _GPT_TABLE_SECTORS)):
            head = struct.pack("<8sII", b"EFI PART", 0x10000, 92)
            tail = struct.pack(
                "<4xQQQQ16sQIII", here, other, *usable, disk_guid,
                table_at, _GPT_ENTRIES, _GPT_ENTRY_SIZE, zlib.crc32(table),
            )  # fmt: skip
            yield here, head + struct.pack("<I", zlib.crc32(head + bytes(4) + tail)) + tail
            yield table_at, table
