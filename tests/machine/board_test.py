"""The reference board's base: the flash image, its consoles and its boot entries."""

import shutil
import struct

from machine import nvram
from machine.disks import DEFAULT_LOADER
from machine.qemu import Drive
from machine.remote import Machine

from tests.machine.harness import BOARD_IMAGE, application, post_timeout


def boot_entries(machine):
    """The descriptions of the boot options, in their order."""
    for (number,) in struct.iter_unpack("<H", machine.nvram.get("BootOrder")):
        option = machine.nvram.get(f"Boot{number:04X}")
        yield option[6:].decode("utf-16-le", errors="replace").split("\0")[0]


def test_the_sandbox_contract_holds_on_the_real_firmware(boot):
    machine = boot(drivers=["contract"])
    machine.log.expect("contract checked")
    assert "broken" not in machine.log.text


def test_the_image_reaches_the_shell_on_a_plain_qemu_line(tmp_path):
    store = shutil.copy(nvram.BLANK, tmp_path)
    command = ["qemu-system-x86_64", "-machine", "q35"]
    command += ["-drive", f"if=pflash,format=raw,readonly=on,file={BOARD_IMAGE}"]
    command += ["-drive", f"if=pflash,format=raw,file={store}"]
    machine = Machine(command, tmp_path, BOARD_IMAGE, store)
    try:
        machine.terminal.expect("UEFI Interactive Shell")
        assert machine.screenshot().size == (1024, 768)
    finally:
        machine.power_off()


def test_keys_and_clicks_arrive_through_the_boards_protocols(boot, disk):
    machine = boot(disk({DEFAULT_LOADER: application("input")}), variables=[post_timeout(0)])
    machine.log.expect("listening")

    machine.press("a", "ctrl+f2")
    machine.log.expect("key 0 61 .*\nkey C 0 80000008")
    machine.terminal.send("z")
    machine.log.expect("key 0 7A")

    machine.click(100, 700)
    machine.log.expect("button 6 at 100 700\nbutton 0 at 100 700")
    machine.click(1023, 0, "wheel-down")
    machine.log.expect("button 10 at 1023 0\nbutton 0")

    machine.press("f9")
    machine.log.expect("input locked")
    machine.type("xOOpen!b")
    machine.log.expect("\nconsole: input unlocked\nkey 0 62")


def test_each_bootable_disk_gets_an_entry_ahead_of_the_shell(boot, disk):
    def bootable(label, bus, scheme):
        loader = {DEFAULT_LOADER: application("input")}
        return Drive(disk(loader, label=label, scheme=scheme).path, bus)

    drives = bootable("STICK", "usb", None), bootable("SSD", "nvme", "gpt"), disk({"notes": b"-"})
    machine = boot(*drives, switches=["short-screen"])
    machine.log.expect("board: ready")
    assert list(boot_entries(machine)) == [
        "UEFI: SSD (NVMe)",
        "UEFI: STICK (USB)",
        "UEFI: Built-in EFI Shell",
    ]
    assert machine.screenshot().size == (1024, 600)
