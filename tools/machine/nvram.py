"""Reads and presets UEFI variables in OVMF's variable flash."""

import struct
import uuid
from dataclasses import dataclass
from pathlib import Path

BLANK = Path("/usr/share/OVMF/OVMF_VARS_4M.fd")
SECURE_BOOT = Path("/usr/share/OVMF/OVMF_VARS_4M.snakeoil.fd")

GLOBAL = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"
NON_VOLATILE, BOOT_SERVICE, RUNTIME = 1, 2, 4

_STORE_HEADER_SIZE = 28
# Start mark, state, attributes, (count, time and key of authenticated variables), sizes, vendor.
_HEADER = struct.Struct("<HBxI28xII16s")
_STATE_OFFSET = 2
_START_MARK = 0x55AA
_ADDED, _BEING_REPLACED, _DELETED = 0x3F, 0x3E, 0x3C


@dataclass(frozen=True)
class Variable:
    name: str
    guid: str
    data: bytes
    attributes: int = NON_VOLATILE | BOOT_SERVICE | RUNTIME


class Nvram:
    """A variable flash file. It may be read while QEMU runs, and changed while it does not."""

    def __init__(self, path):
        self.path = Path(path)

    def variables(self):
        """The live variables, by (name, GUID)."""
        records, _ = self._scan(self.path.read_bytes())
        return {(variable.name, variable.guid): variable for _, variable in records}

    def get(self, name, guid=None):
        """A variable's bytes, or None. Without a GUID, any vendor's variable of that name."""
        for variable in self.variables().values():
            if variable.name == name and (guid is None or variable.guid == guid.upper()):
                return variable.data
        return None

    def set(self, variable):
        """Stores a variable; one with no data is deleted."""
        flash = bytearray(self.path.read_bytes())
        records, end = self._scan(flash)
        for offset, old in records:
            if (old.name, old.guid) == (variable.name, variable.guid.upper()):
                flash[offset + _STATE_OFFSET] = _DELETED
        if variable.data:
            name = (variable.name + "\0").encode("utf-16-le")
            vendor = uuid.UUID(variable.guid).bytes_le
            sizes = len(name), len(variable.data)
            header = _HEADER.pack(_START_MARK, _ADDED, variable.attributes, *sizes, vendor)
            record = header + name + variable.data
            flash[end : end + len(record)] = record
        self.path.write_bytes(flash)

    @staticmethod
    def _scan(flash):
        """The live records as (offset, variable), and the offset of the free space."""
        (volume_header_size,) = struct.unpack_from("<H", flash, 48)
        offset = volume_header_size + _STORE_HEADER_SIZE
        records = []
        while offset + _HEADER.size <= len(flash):
            mark, state, attributes, name_size, size, vendor = _HEADER.unpack_from(flash, offset)
            if mark != _START_MARK:
                break
            name_at = offset + _HEADER.size
            data_at = name_at + name_size
            if state in (_ADDED, _BEING_REPLACED):
                name = flash[name_at:data_at].decode("utf-16-le").rstrip("\0")
                guid = str(uuid.UUID(bytes_le=vendor)).upper()
                data = bytes(flash[data_at : data_at + size])
                records.append((offset, Variable(name, guid, data, attributes)))
            offset = data_at + size
            offset += -offset % 4
        return records, offset
