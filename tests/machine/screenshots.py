"""Takes the pictures in docs/screenshots/ from the running image. `make screenshots` runs it."""

import time

from machine import qemu

from tests.machine.harness import ROOT, linux_drive
from tests.machine.setup_user import WAIT_FOR_A_KEY, enter_setup

PICTURES = ROOT / "docs" / "screenshots"
SETTLE_SECONDS = 3  # Slides end, and the graphs gather a few readings.


def save(machine, name):
    PICTURES.mkdir(exist_ok=True)
    time.sleep(SETTLE_SECONDS)
    machine.screenshot().save(PICTURES / f"{name}.png", optimize=True)


def test_post(boot):
    machine = boot(linux_drive(), variables=[WAIT_FOR_A_KEY])
    machine.log.expect("signal PostWaitStart")
    save(machine, "post")


def test_setup(boot):
    machine = boot(linux_drive("sata"), variables=[WAIT_FOR_A_KEY], cpu=qemu.OVERCLOCKABLE_CPU)
    user = enter_setup(machine)
    user.press("right", "down")
    user.expect("Memory Frequency")
    save(machine, "advanced")

    user.press("f7")
    user.expect("QEMU HARDDISK")
    save(machine, "dashboard")

    user.press("f6")
    user.expect("Manual")
    save(machine, "fans")
