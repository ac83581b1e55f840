"""The reference board's flash image: OVMF with other files in its DXE volume."""

import lzma
import struct

from .files import File, FileType, Section, guid, join_sections, pad_file, section, split_sections
from .volume import Volume

OVMF_CODE = "/usr/share/OVMF/OVMF_CODE_4M.fd"

LZMA_SECTION = guid("EE4E5898-3914-4259-9D6E-DC7BD79403CF")
_GUIDED_HEADER_SIZE = 20
_LZMA_PROPERTIES_SIZE = 5
_LZMA_HEADER_SIZE = 13

# The quickest compression that fits is taken, so that packing a test image costs little.
_LZMA_PRESETS = (1, 6)
_LZMA_DICTIONARY = 8 << 20  # Large enough to notice that the font files are alike.
_ROOM_FOR_FLASH_DRIVER = 64 << 10  # An update file adds it to the first volume.

# OVMF's boot manager and user interface, whose work the board and the setup browser take over.
_REPLACED_MODULES = {
    "BdsDxe",
    "BootGraphicsResourceTableDxe",
    "DisplayEngine",
    "DriverHealthManagerDxe",
    "LogoDxe",
    "SetupBrowser",
    "UiApp",
}
# OVMF's TPM stack. The board has a model of its own, and without a chip this stack waits at every
# power-on, some 1.2 s, for one to answer.
_TPM_MODULES = {
    "TpmMmioSevDecryptPei",
    "Tcg2ConfigPei",
    "TcgPei",
    "Tcg2Pei",
    "Tcg2PlatformPei",
    "Tcg2ConfigDxe",
    "Tcg2Dxe",
    "Tcg2PlatformDxe",
    "TcgDxe",
}
# A save writes every driver's store, which this one takes as a wish for a new boot option.
_UNWANTED_MODULES = {"HttpBootDxe"}
_SHELL_FILE = guid("C57AD6B7-0515-40A8-9D21-551652854E37")


def compress_lzma(data, preset=1):
    settings = {"id": lzma.FILTER_LZMA1, "preset": preset, "dict_size": _LZMA_DICTIONARY}
    stream = lzma.compress(data, lzma.FORMAT_ALONE, filters=[settings])
    size = struct.pack("<Q", len(data))  # liblzma writes "unknown", which firmware cannot use.
    return stream[:_LZMA_PROPERTIES_SIZE] + size + stream[_LZMA_HEADER_SIZE:]


def _decompress(stream):
    # Read as a stream of unknown size, which is right with or without an end marker.
    (size,) = struct.unpack_from("<Q", stream, _LZMA_PROPERTIES_SIZE)
    unsized = stream[:_LZMA_PROPERTIES_SIZE] + b"\xff" * 8 + stream[_LZMA_HEADER_SIZE:]
    return lzma.LZMADecompressor(lzma.FORMAT_ALONE).decompress(unsized, size)


class FlashImage:
    """An OVMF code image, opened so that `dxe.files` can be changed; bytes(image) repacks it.

    Its first volume holds one LZMA section, and in that are the PEI volume and the DXE volume.
    The PEI modules run where they lie, so `pei.files` may change but not move.
    """

    def __init__(self, data):
        self._outer = Volume(data)
        self._rest = data[self._outer.size :]
        self._container = next(f for f in self._outer.files if f.kind == FileType.VOLUME_IMAGE)
        kind, body = next(split_sections(self._container.body))
        if kind != Section.GUID_DEFINED or not body.startswith(LZMA_SECTION):
            raise ValueError("the image's first volume holds no LZMA section")
        self._guided_header = body[:_GUIDED_HEADER_SIZE]
        *self._before_dxe, (_, dxe) = split_sections(_decompress(body[_GUIDED_HEADER_SIZE:]))
        self._pei_place = next(
            i for i, (kind, _) in enumerate(self._before_dxe) if kind == Section.VOLUME_IMAGE
        )
        self.pei = Volume(self._before_dxe[self._pei_place][1])
        self.dxe = Volume(dxe)

    def strip_front_end(self):
        """Takes out OVMF's own front end and gives the shell the name that POST looks for."""
        removed = _REPLACED_MODULES | _UNWANTED_MODULES
        self.dxe.files = [f for f in self.dxe.files if f.title not in removed]
        next(f for f in self.dxe.files if f.title == "Shell").name = _SHELL_FILE

    def strip_tpm(self):
        """Takes out OVMF's TPM stack; a PEI module leaves a pad file of its size in its place."""
        pei = self.pei.files
        self.pei.files = [pad_file(len(f)) if f.title in _TPM_MODULES else f for f in pei]
        self.dxe.files = [f for f in self.dxe.files if f.title not in _TPM_MODULES]

    def add(self, file: File):
        """Appends a file, in place of any of the same name."""
        self.dxe.files = [f for f in self.dxe.files if f.name != file.name] + [file]

    def __bytes__(self):
        sections = list(self._before_dxe)
        sections[self._pei_place] = (Section.VOLUME_IMAGE, bytes(self.pei))
        sections.append((Section.VOLUME_IMAGE, bytes(self.dxe)))
        plain = join_sections([section(kind, body) for kind, body in sections])
        for preset in _LZMA_PRESETS:
            body = self._guided_header + compress_lzma(plain, preset)
            self._container.body = section(Section.GUID_DEFINED, body)
            if self._outer.free_space() >= _ROOM_FOR_FLASH_DRIVER:
                break
        return bytes(self._outer) + self._rest
