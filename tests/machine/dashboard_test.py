"""The dashboard on QEMU."""

import itertools
import struct

from machine import qemu

from tests.machine.boot_options import boot_option, boot_order, short_path
from tests.machine.setup_user import WAIT_FOR_A_KEY, enter_setup

ACTIVE_AND_HIDDEN = 9
TUNING_MODE = 451
DISKS = (368, 264, 712, 488)
TUNING = (720, 80, 1008, 320)
DIAL = (744, 220)
ITEM_MARGIN, ITEM_X, FIRST_ITEM_Y, THIRD_ITEM_Y = 741, 970, 420, 508
CPU_FAN = (32, 552, 64, 592)


def is_lit(image, y):
    """Whether the list shows the item under the pointer at that height."""
    return image.getpixel((ITEM_MARGIN, y))[0] > 0x40


def drag_to_the_top(machine):
    """Waits at each stage, because the tablet merges a press or release with the next move."""
    machine.move(ITEM_X, THIRD_ITEM_Y)
    machine.wait_for_screen(lambda image: is_lit(image, THIRD_ITEM_Y), "the item to light up")
    machine.button(True)
    offsets = itertools.cycle((0, 12))

    def taken():
        machine.move(ITEM_X, THIRD_ITEM_Y - next(offsets))
        image = machine.screenshot()
        return is_lit(image, THIRD_ITEM_Y - 26) or is_lit(image, THIRD_ITEM_Y + 26)

    machine.wait_for(taken, "the drag to begin")
    machine.move(ITEM_X, FIRST_ITEM_Y - 16)
    machine.wait_for_screen(lambda image: is_lit(image, FIRST_ITEM_Y - 16), "the item to follow")
    machine.button(False)
    machine.move(0, 0)
    machine.wait_for_screen(lambda image: not is_lit(image, FIRST_ITEM_Y), "the drop")


def test_the_dashboard_shows_the_disk_and_saves_its_choices(boot, disk):
    drive = disk()
    options = [
        boot_option(n, short_path(drive, "NONE.EFI"), attributes=ACTIVE_AND_HIDDEN if n == 1 else 1)
        for n in range(12)
    ]
    machine = boot(
        qemu.Drive(drive.path, "sata"),
        variables=[WAIT_FOR_A_KEY, boot_order(*range(12)), *options],
        switches=["no-boot-entries"],
        cpu=qemu.OVERCLOCKABLE_CPU,
    )
    user = enter_setup(machine)
    user.press("f7")
    user.expect("QEMU HARDDISK", DISKS)
    fan = machine.screenshot().crop(CPU_FAN)
    machine.wait_for_screen(lambda image: image.crop(CPU_FAN) != fan, "the fan to turn")

    user.click("Normal", TUNING)
    machine.wait_for_screen(lambda image: image.getpixel(DIAL) == (0xFF, 0, 0x37), "a red dial")
    drag_to_the_top(machine)
    user.save_and_reset()

    assert machine.nvram.get("BootOrder") == struct.pack("<12H", 3, 1, 0, 2, *range(4, 12))
    assert machine.nvram.get("Setup")[TUNING_MODE] == 2
    assert machine.nvram.get("FPLayoutOrder") == struct.pack("<5H", 5, 6, 7, 8, 9)
