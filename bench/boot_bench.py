"""Power-on to the boot loader's entry, against unmodified OVMF with the same devices."""

import shutil
import time

from image.flash import OVMF_CODE
from machine import nvram, qemu
from machine.disks import DEFAULT_LOADER

from tests.machine.harness import BOARD_IMAGE, application, post_timeout

BOOTS = 5  # The first fills the NVRAM; the best one counts.


def test_time_to_the_boot_loader(boot, disk):
    drive = disk({DEFAULT_LOADER: application("entered")})

    def best_time(image):
        times = []
        for _ in range(BOOTS):
            machine = boot(
                drive, image=image, variables=[post_timeout(0)], network=qemu.USER_NETWORK
            )
            started = time.monotonic()
            machine.log.expect("loader entered")
            times.append(time.monotonic() - started)
        machine.power_off()
        shutil.copyfile(nvram.BLANK, machine.nvram.path)
        return min(times)

    plain, ours = best_time(OVMF_CODE), best_time(BOARD_IMAGE)
    print(f"\nPower-on to loader: {ours:.2f} s, OVMF {plain:.2f} s, ratio {ours / plain:.2f}")
