"""Power-on to the boot loader's entry, against unmodified OVMF with the same disk and devices.

Each way of booting starts from blank variables, and its second boot counts: the first fills the
variables and makes the boot entries. The rounds alternate between the ways, so that a busy
machine slows them alike, and each ratio is taken within one round.
"""

import shutil
import statistics
import time

from image.flash import OVMF_CODE
from machine import nvram, qemu
from machine.disks import DEFAULT_LOADER
from machine.nvram import Variable

from tests.machine.harness import BOARD_IMAGE, application, post_timeout

ROUNDS = 3
# Against plain OVMF: Fast Boot prepares only what booting needs; a full POST costs no more.
FAST_BOOT_AIM = 0.8
FULL_POST_AIM = 1.0
SETUP_GUID = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
FAST_BOOT = 4  # The byte of the Boot tab's Fast Boot in the variable Setup.
# The board's log lines that end the steps of its boots, each timed from power-on.
BOARD_STEPS = {
    "its driver": r"^board: power on$",
    "devices connected": r"^board: devices (for a fast boot )?connected$",
    "POST": r"^board: (fast boot|POST)$",
}


def test_time_to_the_boot_loader(boot, disk):
    drive = disk({DEFAULT_LOADER: application("entered")})

    def second_boot(image, fast_boot=False):
        def power_on(variables=()):
            machine = boot(drive, image=image, variables=[post_timeout(0), *variables],
                           network=qemu.USER_NETWORK)  # fmt: skip
            started = time.monotonic()
            steps = {}
            for step, line in BOARD_STEPS.items() if image != OVMF_CODE else ():
                machine.log.expect(line)
                steps[step] = time.monotonic() - started
            machine.log.expect("loader entered")
            return machine, (time.monotonic() - started, steps)

        machine, _ = power_on()
        machine.power_off()
        variables = []
        if fast_boot:
            setup = bytearray(machine.nvram.get("Setup", SETUP_GUID))
            setup[FAST_BOOT] = 1
            variables = [Variable("Setup", SETUP_GUID, bytes(setup))]
        machine, seconds = power_on(variables)
        if fast_boot:
            assert "board: devices connected" not in machine.log.text
        machine.power_off()
        shutil.copyfile(nvram.BLANK, machine.nvram.path)
        return seconds

    rounds = []
    for _ in range(ROUNDS):
        plain = second_boot(OVMF_CODE)
        rounds.append((plain, second_boot(BOARD_IMAGE), second_boot(BOARD_IMAGE, fast_boot=True)))

    def median(column, step=None):
        return statistics.median(r[column][1][step] if step else r[column][0] for r in rounds)

    def ratio(column):
        return statistics.median(r[column][0] / r[0][0] for r in rounds)

    def steps(column):
        return ", ".join(f"{step} at {median(column, step):.2f} s" for step in BOARD_STEPS)

    print(f"\nPower-on to loader, OVMF: {median(0):.2f} s")
    print(f"Power-on to loader, Fast Boot off: {median(1):.2f} s, {ratio(1):.2f} times OVMF, "
          f"aim {FULL_POST_AIM:.1f}")
    print(f"  {steps(1)}")
    print(f"Power-on to loader, Fast Boot on: {median(2):.2f} s, {ratio(2):.2f} times OVMF, "
          f"aim {FAST_BOOT_AIM:.1f}")
    print(f"  {steps(2)}")
