"""POST on the reference board: the logo, the hot keys, the text dialogs and a real Linux."""

import struct
import zlib

import pytest
from machine.nvram import GLOBAL, Variable

from tests.machine.harness import linux_drive, post_timeout

FOREVER = 0xFFFF
WITHOUT_SETUP = ["no-pointer"]  # Entering setup then returns at once.

EFIVARS = "/sys/firmware/efi/efivars"
KEY_LINE = (300, 689, 724, 708)
BLUE, RED, GREY = (0, 0, 0x98), (0x98, 0, 0), (0x98, 0x98, 0x98)


def count(image, colour, box=None):
    area = image.crop(box) if box else image
    return {found: number for number, found in area.getcolors(1 << 20)}.get(colour, 0)


def shows_logo(image):
    return count(image, (255, 255, 255), (352, 360, 672, 413)) > 1000


def quiet_boot(setting):
    return Variable("ZebKwoSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34", bytes(80) + bytes([setting]))


def run_in_linux(machine, command):
    machine.terminal.expect("linux# ")
    machine.terminal.send(command + "\n")


@pytest.mark.parametrize("bus", ["ahci", "nvme", "usb"])
def test_linux_boots_from_blank_nvram_without_a_key(boot, bus):
    machine = boot(linux_drive(bus))
    run_in_linux(machine, "ls /sys/firmware/acpi/tables/BGRT")
    machine.terminal.expect("No such file")
    assert machine.nvram.get("Timeout") == struct.pack("<H", 3)


def test_linux_gets_the_logo_and_its_boot_next_is_honoured_once(boot):
    machine = boot(linux_drive(), variables=[quiet_boot(2), post_timeout(0)])
    run_in_linux(machine, "cd /sys/firmware/acpi/bgrt; echo at $(cat xoffset yoffset) $(head -c2 image)")
    machine.terminal.expect("^at 307 140 BM$")

    shell = machine.nvram.get("BootOrder")[-2]
    run_in_linux(
        machine, rf"printf '\7\0\0\0\{shell:o}\0' > {EFIVARS}/BootNext-{GLOBAL.lower()}; reboot -f"
    )
    machine.terminal.expect("UEFI Interactive Shell")
    machine.reset()
    machine.terminal.expect("linux# ")


def test_tab_turns_the_logo_into_the_messages(boot):
    machine = boot(variables=[post_timeout(FOREVER)])
    machine.log.expect("signal PostWaitStart")
    logo = machine.screenshot()
    assert shows_logo(logo) and count(logo, GREY, KEY_LINE) > 500
    assert "UEFI BIOS Revision" not in machine.terminal.text

    machine.press("tab")
    machine.terminal.expect("UEFI BIOS Revision")
    machine.terminal.expect("CPU: +QEMU")
    text = machine.screenshot()
    assert not shows_logo(text) and count(text, GREY, KEY_LINE) == 0


@pytest.mark.parametrize("key", ["delete", "f2", "f8"])
def test_a_hot_key_ends_the_wait_and_asks_for_setup(boot, key):
    machine = boot(variables=[post_timeout(FOREVER), quiet_boot(0)], switches=WITHOUT_SETUP)
    machine.log.expect("signal PostWaitStart")
    machine.press(key)
    machine.log.expect("signal SetupReturned")
    machine.log.expect("signal BeforeImageStart")
    assert ("Entering Boot Menu..." in machine.terminal.text) == (key == "f8")


def test_a_key_option_boots_its_own_entry(boot):
    machine = boot(linux_drive(), variables=[post_timeout(FOREVER)])
    machine.log.expect("signal PostWaitStart")
    (shell,) = struct.unpack("<H", machine.nvram.get("BootOrder")[-2:])
    one_key_with_control = 1 << 30 | 1 << 9
    crc, f5 = zlib.crc32(machine.nvram.get(f"Boot{shell:04X}")), 0x0F
    option = struct.pack("<IIHHH", one_key_with_control, crc, shell, f5, 0)

    machine = boot(linux_drive(), variables=[Variable("Key0000", GLOBAL, option)])
    machine.log.expect("signal PostWaitStart")
    machine.press("ctrl+f5")
    machine.terminal.expect("UEFI Interactive Shell")


def test_the_operating_system_can_ask_for_setup(boot):
    request = Variable("OsIndications", GLOBAL, struct.pack("<Q", 1))
    machine = boot(variables=[post_timeout(FOREVER), request], switches=WITHOUT_SETUP)
    machine.log.expect("signal SetupReturned")
    assert machine.nvram.get("OsIndications") == bytes(8)


def test_with_nothing_to_boot_setup_is_entered(boot):
    machine = boot(variables=[post_timeout(0)], switches=[*WITHOUT_SETUP, "no-boot-entries"])
    machine.log.expect("signal SetupReturned")
    assert "BeforeImageStart" not in machine.log.text


def test_another_driver_can_use_every_service(boot):
    machine = boot(drivers=["post_services"], switches=WITHOUT_SETUP)

    def see(text, colour):
        machine.terminal.expect(text)
        machine.wait_for_screen(lambda image: count(image, colour) > 5000, text)

    def press_until(key, text):
        """A dialog drops keys typed ahead, so each one waits for its echo."""
        machine.press(key)
        machine.terminal.expect(text)

    machine.log.expect("services: logo")
    assert count(machine.screenshot(), (0xC0, 0xC0, 0xC0), (312, 592, 412, 600)) == 800
    machine.press("spc")

    see("Esc leaves.*┘", BLUE)
    press_until("up", "profile 30")
    machine.press("ret")
    machine.log.expect("menu: EFI_SUCCESS, 29")

    machine.log.expect("left quiet boot: EFI_SUCCESS")
    machine.log.expect("cursor 73,20 attribute e state 1")
    machine.log.expect("services: messages")
    machine.terminal.expect("A message with colour in it")
    machine.press("spc")

    see("The CPU fan does not turn.*┘", BLUE)
    press_until("right", "Yes.*No")
    machine.press("ret")
    machine.log.expect("message box: EFI_SUCCESS, 1")

    see("Cancel.*┘", RED)
    machine.press("f1")
    machine.log.expect("box with keys: EFI_SUCCESS, 11")

    machine.terminal.expect("admin.*┘")
    press_until("ret", "admin")
    press_until("4", r"\*")
    machine.terminal.send("2")
    see(r"\*", BLUE)
    machine.press("ret")
    machine.log.expect("fields: EFI_SUCCESS, admin, 42")

    see("█{10}", BLUE)
    machine.press("esc")
    machine.log.expect("services: info box")
    see("It is stable.*┘", BLUE)
    machine.press("spc")
    machine.log.expect("nested POST: EFI_NOT_FOUND")
