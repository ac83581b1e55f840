"""Makes a disk that boots a small Linux: systemd-boot, Debian's kernel and busybox."""

import argparse
import stat
from pathlib import Path

from .disks import DEFAULT_LOADER, Disk

SYSTEMD_BOOT = Path("/usr/lib/systemd/boot/efi/systemd-bootx64.efi")
INIT_SCRIPT = Path(__file__).with_name("linux_init.sh")

LOADER_ENTRY = b"""title Linux
linux /vmlinuz
initrd /initrd.img
options console=tty0 console=ttyS0 quiet
"""


def cpio_archive(files):
    """An initial RAM file system of executable files, and of the folders that lead to them."""
    folders = sorted({str(folder) for name in files for folder in Path(name).parents[:-1]})
    entries = [(name, stat.S_IFDIR, b"") for name in folders]
    entries += [(name, stat.S_IFREG, data) for name, data in [*files.items(), ("TRAILER!!!", b"")]]
    archive = b""
    for number, (name, kind, data) in enumerate(entries, start=1):
        fields = number, kind | 0o755, 0, 0, 1, 0, len(data), 0, 0, 0, 0, len(name) + 1, 0
        header = "070701" + "".join(f"{field:08X}" for field in fields) + name + "\0"
        for part in (header.encode(), data):
            archive += part + bytes(-len(part) % 4)
    return archive


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("linux", type=Path, help="the folder that tools/fetch.py made")
    parser.add_argument("output", type=Path)
    arguments = parser.parse_args()

    root = {name: (arguments.linux / name).read_bytes() for name in ("busybox", "efivarfs.ko")}
    files = {
        DEFAULT_LOADER: SYSTEMD_BOOT,
        "loader/loader.conf": b"timeout 0\n",
        "loader/entries/linux.conf": LOADER_ENTRY,
        "vmlinuz": arguments.linux / "vmlinuz",
        "initrd.img": cpio_archive({**root, "init": INIT_SCRIPT.read_bytes()}),
    }
    Disk(arguments.output, files, label="LINUX")


if __name__ == "__main__":
    main()
