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
TOP_ITEM = (760, 404, 950, 436)
DIAL, NEXT_MODE = (744, 220), (958, 288)
ITEM_X, FIRST_ITEM_Y, THIRD_ITEM_Y = 970, 410, 508
ABOVE_THIRD_ITEM = (741, 486)
CPU_FAN = (32, 552, 64, 592)
PANEL, UNDER_THE_POINTER = (0x2B, 0x2C, 0x2D), (0x47, 0x49, 0x4B)


def point_at(machine, x, y):
    machine.move(x, y)
    machine.wait_for_screen(
        lambda image: image.getpixel((x - 3, y)) == UNDER_THE_POINTER, "a button to light up"
    )


def drag_the_third_option_to_the_top(user):
    """Waits at each stage, because QEMU merges a press or release with the movement after it."""
    machine = user.machine
    wiggle = itertools.cycle((8, 12))

    def taken():
        machine.move(ITEM_X, THIRD_ITEM_Y - next(wiggle))
        return machine.screenshot().getpixel(ABOVE_THIRD_ITEM) != PANEL

    point_at(machine, ITEM_X, THIRD_ITEM_Y + 4)
    machine.button(True)
    machine.wait_for(taken, "the drag to begin")
    machine.move(ITEM_X, FIRST_ITEM_Y)
    user.expect("Option 3", TOP_ITEM)
    machine.button(False)
    point_at(machine, *NEXT_MODE)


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
    drag_the_third_option_to_the_top(user)
    user.save_and_reset()

    assert machine.nvram.get("BootOrder") == struct.pack("<12H", 3, 1, 0, 2, *range(4, 12))
    assert machine.nvram.get("Setup")[TUNING_MODE] == 2
    assert machine.nvram.get("FPLayoutOrder") == struct.pack("<5H", 5, 6, 7, 8, 9)
