"""Firmware volumes."""

import struct

from .files import FILE_HEADER_SIZE, File, padded

ERASED = b"\xff"
_FILE_ALIGNMENT = 8


class Volume:
    """The header and the files of a volume; bytes(volume) is its image, of unchanged size."""

    def __init__(self, data):
        self.size, signature, header_size = struct.unpack_from("<Q4s4xH", data, 32)
        if signature != b"_FVH":
            raise ValueError("not a firmware volume")
        self.header = data[:header_size]
        self.files = []  # The extended header, if any, travels inside the first pad file.
        offset = header_size
        while offset + FILE_HEADER_SIZE <= self.size:
            if data[offset : offset + FILE_HEADER_SIZE] == ERASED * FILE_HEADER_SIZE:
                break
            self.files.append(File.parse(data, offset))
            offset += len(self.files[-1])
            offset += -offset % _FILE_ALIGNMENT

    def _used_part(self):
        return self.header + b"".join(padded(bytes(f), _FILE_ALIGNMENT, ERASED) for f in self.files)

    def free_space(self):
        return self.size - len(self._used_part())

    def __bytes__(self):
        used = self._used_part()
        if len(used) > self.size:
            raise ValueError(f"the firmware volume is {len(used) - self.size} bytes too small")
        return used.ljust(self.size, ERASED)
