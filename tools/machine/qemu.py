"""The QEMU command line of the reference machine."""

from dataclasses import dataclass
from pathlib import Path

DEFAULT_CPU = "qemu64"
OVERCLOCKABLE_CPU = "qemu64,family=23,model=113"
USER_NETWORK = "user"

_CONTROLLERS = {
    "ahci": "ide-hd,bus=ide.{port}",
    "sata": "ide-hd,bus=sata.{port}",
    "nvme": "nvme",
    "usb": "usb-storage,removable=on",
}

# The SATA controller of OVERCLOCKABLE_CPU, behind its bridge at 00:08.3. The board wires its ports to
# the M.2 socket and to the last two connectors.
_PROCESSOR_SATA = (
    "pcie-root-port,chassis=1,addr=8.0,multifunction=on",
    "pcie-root-port,chassis=2,addr=8.3,id=processor",
    "ich9-ahci,bus=processor,id=sata",
)
_PROCESSOR_SATA_PORTS = (5, 0, 1)


@dataclass(frozen=True)
class Drive:
    """A disk image on "ahci", "sata" (the connectors that the dashboard lists), "nvme" or "usb".

    With `discard_writes` the file stays as it is.
    """

    path: Path
    bus: str = "ahci"
    read_only: bool = False
    discard_writes: bool = False


def file_option(path):
    return "file=" + str(path).replace(",", ",,")


def _drive_options(drives):
    if any(drive.bus == "sata" for drive in drives):
        for device in _PROCESSOR_SATA:
            yield from ("-device", device)
    for index, drive in enumerate(drives):
        backend = f"if=none,id=drive{index},format=raw,{file_option(drive.path)}"
        backend += ",readonly=on" * drive.read_only + ",snapshot=on" * drive.discard_writes
        port = sum(earlier.bus == drive.bus for earlier in drives[:index])
        if drive.bus == "sata":
            port = _PROCESSOR_SATA_PORTS[port]
        device = _CONTROLLERS[drive.bus].format(port=port)
        device += f",id=disk{index},drive=drive{index},serial=DISK{index}"
        yield from ("-drive", backend, "-device", device)


def command_line(
    flash, nvram, *, drives=(), cpu=DEFAULT_CPU, tablet=True, network=None, flash_protected=False
):
    """`flash` and `nvram` are written to. `network` is a QEMU -netdev value, or None for no card.

    With `flash_protected` the chip that holds `flash` refuses to be erased or programmed.
    The caller adds a display and two serial ports: the terminal, then the board's log.
    """
    command = ["qemu-system-x86_64", "-nodefaults", "-machine", "q35", "-accel", "tcg"]
    command += ["-cpu", cpu, "-m", "512", "-vga", "std"]
    for chip in (file_option(flash) + ",readonly=on" * flash_protected, file_option(nvram)):
        command += ["-drive", f"if=pflash,format=raw,cache=unsafe,{chip}"]
    command += ["-device", "qemu-xhci,p2=8,p3=8"]
    if tablet:
        command += ["-device", "usb-tablet"]
    if network:
        command += ["-netdev", f"{network},id=net", "-device", "virtio-net-pci,netdev=net,romfile="]
    return command + list(_drive_options(list(drives)))
