"""Boots the reference board in QEMU. NVRAM, the flash and the USB stick last between runs."""

import argparse
import os
import shutil
from pathlib import Path

from machine import nvram, qemu
from machine.disks import Disk

BUILD = Path(__file__).resolve().parent.parent / "build"
FIRST_VNC_PORT = 5900


def prepare_flash(firmware, state):
    """A BIOS update stays in the flash until a newer image is built."""
    built, flash = firmware / "board.fd", state / "flash.fd"
    if not flash.exists() or flash.stat().st_mtime < built.stat().st_mtime:
        shutil.copyfile(built, flash)
    return flash


def prepare_nvram(state):
    path = state / "nvram.fd"
    if not path.exists():
        shutil.copyfile(nvram.BLANK, path)
    return path


def prepare_stick(firmware, state):
    path = state / "stick.img"
    if not path.exists():
        updates = {update.name: update for update in firmware.glob("*.CAP")}
        Disk(path, updates, megabytes=128, scheme="mbr", label="USB STICK")
    return path


def display_options(vnc):
    if vnc is None and (os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY")):
        return ["-display", "gtk"]
    number = vnc or 0
    print(f"Screen: connect a VNC viewer to 127.0.0.1:{FIRST_VNC_PORT + number}")
    return ["-display", f"vnc=127.0.0.1:{number}"]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--state", type=Path, default=BUILD / "machine", help="delete it to reset")
    parser.add_argument("--cpu", default=qemu.OVERCLOCKABLE_CPU, help="QEMU's -cpu value")
    parser.add_argument("--vnc", type=int, metavar="N", help="use VNC display N, not a window")
    parser.add_argument("extra", nargs="*", help="more options for QEMU, after --")
    arguments = parser.parse_args()

    firmware, state = BUILD / "firmware", arguments.state
    state.mkdir(parents=True, exist_ok=True)
    command = qemu.command_line(
        prepare_flash(firmware, state),
        prepare_nvram(state),
        drives=[
            qemu.Drive(firmware / "linux.img", "sata", discard_writes=True),
            qemu.Drive(prepare_stick(firmware, state), "usb"),
        ],
        cpu=arguments.cpu,
        network=qemu.USER_NETWORK,
    )
    command += display_options(arguments.vnc)
    command += ["-serial", f"file:{state}/terminal.log", "-serial", f"file:{state}/board.log"]
    print(f"Logs and NVRAM: {state}\nDel or F2 enters setup. Ctrl+C here powers off.", flush=True)
    os.execvp(command[0], command + arguments.extra)


if __name__ == "__main__":
    main()
