"""From a key going down to its effect on the screen, on QEMU.

The screen is watched with screenshots back to back. The first that shows the effect took its
picture before it ended, and the one before it took its own after it started; so the effect came
between the start of that earlier screenshot (or the key, for the first) and the end of the one that
shows it. Both bounds are given, since a screenshot takes about as long as the aim.
"""

import statistics
import time

from tests.machine.setup_user import WAIT_FOR_A_KEY, enter_setup

ROWS = (16, 112, 792, 648)
PRESSES = 10


def bounds_until_changed(machine, before, started):
    earlier_start = started
    while True:
        start = time.monotonic()
        if machine.screenshot().crop(ROWS) != before:
            return earlier_start - started, time.monotonic() - started
        earlier_start = start


def test_time_until_a_key_shows(boot):
    machine = boot(variables=[WAIT_FOR_A_KEY])
    enter_setup(machine).open_tab("Boot")
    earliest, latest = [], []
    for key in ["down", "up"] * (PRESSES // 2):
        before = machine.screenshot().crop(ROWS)
        started = time.monotonic()
        machine.press(key, wait=False)
        low, high = bounds_until_changed(machine, before, started)
        earliest.append(1000 * low)
        latest.append(1000 * high)
    print(
        f"\nKey to screen: median between {statistics.median(earliest):.0f} and "
        f"{statistics.median(latest):.0f} ms, worst at most {max(latest):.0f} ms"
    )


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
