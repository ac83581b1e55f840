"""The reference board's update files. board/flash/update_header.h reads what is written here."""

import hashlib
import struct

from .files import File, FileType, Section, guid, section
from .volume import Volume

HEADER_SIZE = 2048

_UPDATE_CAPSULE = guid("4A3CA68B-7723-48FB-803D-578CC1FEC44D")
_FLASH_DRIVER_FILE = guid("97AF1D95-203C-42DE-8D6B-D13EB7E5A55A")
_HEADER = struct.Struct("<16sIIIH2x32s4s4s12s")
_MODEL_LENGTH, _DATE_LENGTH = 31, 11


def flash_driver_file(driver):
    """Free-form, so that the dispatcher never starts it."""
    return File(_FLASH_DRIVER_FILE, FileType.FREEFORM, section(Section.PE32, driver))


def update_file(flash, carrier, model, version, date):
    """A header, and the flash image with `carrier`, the file that holds the flash driver."""
    if len(version) != 4 or not version.isdigit():
        raise ValueError("a version has four digits")
    if len(model) > _MODEL_LENGTH or len(date) > _DATE_LENGTH:
        raise ValueError("the model or the date is too long")

    # Ahead of the packed volumes, so that finding the driver does not unpack them. The processor's
    # first phase takes the first volume image for its own, so any other has to follow them.
    volume = Volume(flash)
    packed = next(i for i, f in enumerate(volume.files) if f.kind == FileType.VOLUME_IMAGE)
    volume.files.insert(packed + (carrier.kind == FileType.VOLUME_IMAGE), carrier)
    image = bytes(volume) + flash[volume.size :]

    texts = (text.encode("ascii") for text in (model, version[:2], version[2:], date))
    size = HEADER_SIZE + len(image)
    header = _HEADER.pack(_UPDATE_CAPSULE, HEADER_SIZE, 0, size, HEADER_SIZE, *texts)
    digest = hashlib.sha256(header + image).digest()
    return (header + digest).ljust(HEADER_SIZE, b"\xff") + image
