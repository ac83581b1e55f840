"""The dashboard on QEMU."""

import struct

from machine import qemu

from tests.machine.boot_options import boot_option, boot_order, short_path
from tests.machine.setup_user import WAIT_FOR_A_KEY, enter_setup

ACTIVE_AND_HIDDEN = 9
TUNING_MODE = 451
DISKS = (368, 264, 712, 488)
TUNING = (720, 80, 1008, 320)
BOOT_PRIORITY = (720, 328, 1008, 672)
CPU_FAN = (32, 552, 64, 592)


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
    user.expect("Tarn Optimal", TUNING)
    top = user.expect("Option 0", BOOT_PRIORITY)
    machine.move(*user.expect("Option 3", BOOT_PRIORITY))
    machine.button(True)
    machine.wait_for(lambda: user.shows("Option 3"))
    machine.move(*top)
    machine.wait_for(lambda: user.expect("Option 0", BOOT_PRIORITY)[1] > top[1] + 20)
    machine.button(False)
    machine.screenshot("/tmp/dash_qemu.png")
    user.save_and_reset()

    assert machine.nvram.get("BootOrder") == struct.pack("<12H", 3, 1, 0, 2, *range(4, 12))
    assert machine.nvram.get("Setup")[TUNING_MODE] == 2
    assert machine.nvram.get("FPLayoutOrder") == struct.pack("<5H", 5, 6, 7, 8, 9)
