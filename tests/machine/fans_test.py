"""The fan page and the board's readings on the real firmware."""

import itertools
import re

import pytest

from tests.machine.setup_user import WAIT_FOR_A_KEY, enter_setup

CPU_FAN_SPEED = (140, 150, 246, 186)
PROFILES = (280, 600, 1000, 656)
BUTTONS = (560, 672, 1000, 720)
TOOLTIP = (0x39, 0x3B, 0x3C)  # The raised colour of the theme.
MANUAL = 3


def wait_for_speed(user, speeds):
    def reached():
        speed = re.match(r"\d+", user.read(CPU_FAN_SPEED))
        return speed and int(speed[0]) in speeds

    user.machine.wait_for(reached, f"a speed in {speeds}")


def on_the_chart(celsius, percent, screen_height):
    scale = screen_height / 768
    top, height = int(80 * scale) + int(64 * scale) + 10, int(392 * scale) - 20
    return 346 + round(6.36 * celsius), top + round(height * (100 - percent) / 100)


def drag(machine, start, end):
    def tooltip_below(x, y):
        return machine.screenshot().getpixel((x + 30, y + 34)) == TOOLTIP

    # QEMU merges a press with the movement after it, so stay on the point until it has been taken.
    wiggle = itertools.cycle((-2, 2))

    def taken():
        machine.move(start[0] + next(wiggle), start[1])
        return tooltip_below(*start)

    machine.move(*start)
    machine.button(True)
    machine.wait_for(taken, "the drag to begin")
    machine.move(*end)
    machine.wait_for(lambda: tooltip_below(*end), "the point to follow")
    machine.button(False)


@pytest.mark.parametrize("height", [768, 600])
def test_a_dragged_curve_changes_the_speed_and_outlasts_a_reset(boot, height):
    machine = boot(variables=[WAIT_FOR_A_KEY], switches=["short-screen"] if height == 600 else [])
    user = enter_setup(machine)
    user.expect("3600 MHz")
    user.press("f6")
    user.click("Manual", PROFILES)
    user.expect("Drag a point")
    wait_for_speed(user, range(700, 1500))

    drag(machine, on_the_chart(30, 25, height), on_the_chart(20, 90, height))
    user.click("Apply", BUTTONS)
    wait_for_speed(user, range(2300, 2400))

    user.press("esc")
    user.expect("Hardware Monitor")
    user.save_and_reset()
    fan = machine.nvram.get("Brisa")
    assert (fan[1], fan[11], fan[13], fan[7], fan[9]) == (MANUAL, 20, 90, 55, 90)

    user = enter_setup(machine)
    user.press("f6")
    wait_for_speed(user, range(2300, 2400))


def test_the_timing_rows_show_the_memory_controllers_registers(boot):
    user = enter_setup(boot(variables=[WAIT_FOR_A_KEY]))
    user.open_tab("Tuning")
    user.open("DRAM Timing Control")
    user.expect("tRAS 43 43")
