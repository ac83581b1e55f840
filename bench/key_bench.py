"""From a key going down to its effect on the screen, on QEMU.

The screen is read where the firmware draws it: the display adapter's memory, read through QEMU's
monitor a band of rows at a time, which takes a few milliseconds where a screenshot takes some 25.
Before the timing, each key is pressed once to learn what the screen looks like once it has had its
effect, and which rows it changes. Then each press is timed until those rows hold that picture
entirely. The effect was complete before the end of the first reading that shows it, and after the
start of the reading before it, which did not; both bounds are given. The figure holds the key's
way through QEMU's keyboard and the firmware's keyboard driver, everything that setup does for it,
and every Blt of its effect. It does not hold the display's refresh, which a real monitor adds.
"""

import statistics
import time

import numpy

from tests.machine.setup_user import WAIT_FOR_A_KEY, enter_setup

# What a key on the Boot tab may change: the rows and the help below them, without the clock and
# the monitor, which never stand still.
LEFT, TOP, RIGHT, BOTTOM = 0, 64, 792, 728
# The tabs, above the page that slides in.
TABS = (64, 104)
PRESSES = 20
# A key shows its effect within about a frame of a 60 Hz display.
KEY_AIM = "aim 16 ms median, 25 ms worst"
SETUP_AIM_MS = 300
_SETTLED_SECONDS = 0.5
_BAND_GAP = 16  # Rows. Changed rows closer than this are read as one band.


class Framebuffer:
    """The adapter's memory, which holds the screen as 32-bit pixels, a row after another."""

    def __init__(self, machine, width):
        self._machine = machine
        self._width = width
        self._dump = machine.folder / "framebuffer"
        devices = machine.qmp.execute("query-pci")[0]["devices"]
        adapter = next(device for device in devices if device["class_info"]["class"] == 0x0300)
        self._base = next(bar["address"] for bar in adapter["regions"] if bar["bar"] == 0)

    def rows(self, top, bottom):
        """Rows `top` to `bottom`, without it, from `LEFT` to `RIGHT`, as an array of pixels."""
        row_bytes = 4 * self._width
        self._machine.qmp.execute(
            "pmemsave",
            val=self._base + top * row_bytes,
            size=(bottom - top) * row_bytes,
            filename=str(self._dump),
        )
        pixels = numpy.fromfile(self._dump, dtype=numpy.uint32).reshape(bottom - top, self._width)
        return pixels[:, LEFT:RIGHT]

    def settled(self, top=TOP, bottom=BOTTOM):
        """Waits until the rows of interest stay the same for a while, and returns them."""
        last = self.rows(top, bottom)
        while True:
            time.sleep(_SETTLED_SECONDS)
            now = self.rows(top, bottom)
            if numpy.array_equal(now, last):
                return now
            last = now


def changed_bands(before, after, top=TOP):
    """The bands of rows, on the screen, in which two pictures of the rows from `top` differ."""
    changed = numpy.flatnonzero((before != after).any(axis=1)).tolist()
    assert changed, "the key changed nothing"
    bands = [[changed[0], changed[0] + 1]]
    for row in changed[1:]:
        if row - bands[-1][1] < _BAND_GAP:
            bands[-1][1] = row + 1
        else:
            bands.append([row, row + 1])
    return [(top + start, top + end) for start, end in bands]


def bounds_until_shown(framebuffer, bands, pictures, started):
    """Reads the bands until they hold the pictures, and returns the bounds of that moment."""
    earlier_start = started
    while True:
        start = time.monotonic()
        shown = all(
            numpy.array_equal(framebuffer.rows(*band), picture)
            for band, picture in zip(bands, pictures)
        )
        if shown:
            return earlier_start - started, time.monotonic() - started
        earlier_start = start


def time_presses(machine, keys, top=TOP, bottom=BOTTOM):
    """Times presses of two keys in turn until the rows from `top` to `bottom` that they change
    hold what each key leaves, and gives the figures."""
    framebuffer = Framebuffer(machine, machine.screenshot().width)
    ends = {}
    for key in keys:
        machine.press(key)
        ends[key] = framebuffer.settled(top, bottom)
    bands = changed_bands(ends[keys[1]], ends[keys[0]], top)
    expected = {
        key: [end[start - top : end_row - top] for start, end_row in bands]
        for key, end in ends.items()
    }

    earliest, latest, reading = [], [], []
    for key in list(keys) * (PRESSES // 2):
        started = time.monotonic()
        machine.press(key, wait=False)
        low, high = bounds_until_shown(framebuffer, bands, expected[key], started)
        earliest.append(1000 * low)
        latest.append(1000 * high)
        framebuffer.settled(top, bottom)
        start = time.monotonic()
        for band in bands:
            framebuffer.rows(*band)
        reading.append(1000 * (time.monotonic() - start))
    rows = sum(end - start for start, end in bands)
    return (
        f"median between {statistics.median(earliest):.0f} and "
        f"{statistics.median(latest):.0f} ms, worst between {max(earliest):.0f} and "
        f"{max(latest):.0f} ms ({PRESSES} presses; {len(bands)} bands of {rows} rows in all, read "
        f"in {statistics.median(reading):.1f} ms)"
    )


def test_time_until_a_key_shows(boot):
    machine = boot(variables=[WAIT_FOR_A_KEY])
    enter_setup(machine).open_tab("Boot")
    print(f"\nKey to screen: {time_presses(machine, ('down', 'up'))}, {KEY_AIM}")


def test_time_until_a_tab_shows(boot):
    """From Right or Left on the tabs to the first frame of the tab change: the tab that takes the
    focus, before the page slides in."""
    machine = boot(variables=[WAIT_FOR_A_KEY])
    enter_setup(machine)
    figure = time_presses(machine, ("right", "left"), *TABS)
    print(f"\nTab change to its first frame: {figure}, {KEY_AIM}")


def test_time_until_setup_shows(boot):
    """From Del at the logo to setup's first frame, on a boot's first entry. As for a key, the frame
    was complete before the end of the first screenshot that shows setup, and after the start of the
    one before, which did not."""
    machine = boot(variables=[WAIT_FOR_A_KEY])
    machine.log.expect("signal PostWaitStart")
    started = time.monotonic()
    machine.press("delete", wait=False)
    # Both places are black on the POST screen and lie on a panel in either mode of setup.
    on_panels = [(30, 600), (700, 600)]
    starts = []

    def setup_shows():
        starts.append(time.monotonic())
        image = machine.screenshot()
        return all(image.getpixel(place)[:3] != (0, 0, 0) for place in on_panels)

    machine.wait_for(setup_shows, "setup to show")
    latest = 1000 * (time.monotonic() - started)
    earliest = 1000 * (starts[-2] - started) if len(starts) > 1 else 0
    print(
        f"\nDel to setup's first frame: between {earliest:.0f} and {latest:.0f} ms, "
        f"aim {SETUP_AIM_MS} ms"
    )
