"""From a key going down to its effect on the screen, on QEMU. A screenshot's time is included."""

import statistics
import time

from tests.machine.setup_user import WAIT_FOR_A_KEY, enter_setup

ROWS = (16, 112, 792, 648)
PRESSES = 10


def test_time_until_a_key_shows(boot):
    machine = boot(variables=[WAIT_FOR_A_KEY])
    enter_setup(machine).open_tab("Boot")
    times = []
    for key in ["down", "up"] * (PRESSES // 2):
        before = machine.screenshot().crop(ROWS)
        started = time.monotonic()
        machine.press(key)
        machine.wait_for_screen(lambda image: image.crop(ROWS) != before, "the focus to move")
        times.append(1000 * (time.monotonic() - started))
    print(f"\nKey to screen: median {statistics.median(times):.0f} ms, worst {max(times):.0f} ms")


def test_time_until_setup_shows(boot):
    """From Del at the logo to setup's first frame, on a boot's first entry."""
    machine = boot(variables=[WAIT_FOR_A_KEY])
    machine.log.expect("signal PostWaitStart")
    started = time.monotonic()
    machine.press("delete")
    # Both places are black on the POST screen and lie on a panel in either mode of setup.
    on_panels = [(30, 600), (700, 600)]
    machine.wait_for_screen(
        lambda image: all(image.getpixel(place)[:3] != (0, 0, 0) for place in on_panels),
        "setup to show",
    )
    print(f"\nDel to setup's first frame: {1000 * (time.monotonic() - started):.0f} ms")
