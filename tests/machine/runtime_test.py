"""The firmware's C and C++ runtime, and the libraries on top of it."""

import pytest
from machine.disks import DEFAULT_LOADER
from PIL import Image, ImageChops, ImageDraw, ImageFont, ImageStat

from tests.machine.harness import application, post_timeout

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def ink(image):
    """How many white pixels the brightness of a grey image adds up to."""
    return ImageStat.Stat(image).sum[0] / 255


def test_the_runtime_works_and_a_failed_assertion_says_where(boot):
    machine = boot(drivers=["runtime"])
    where = r"runtime_driver.cpp:\d+: assertion failed: Opaque\(1\) == 2"
    with pytest.raises(AssertionError, match=where):
        machine.log.expect("board: ready")
    assert "runtime: sound" in machine.log.text


def test_the_drivers_strings_and_the_graphics_libraries_work(boot, disk):
    machine = boot(disk({DEFAULT_LOADER: application("libraries")}), variables=[post_timeout(0)])
    for language, text in (("en-US", "Disabled"), ("ja-JP", "無効")):
        machine.log.expect(f"{language}: {text.encode('utf-16-be').hex().upper()}\n")
    machine.log.expect("drawn")

    screen = machine.screenshot(machine.folder / "libraries.png").convert("L")
    for row, text in enumerate(("English", "Русский", "简体中文", "한국어")):
        drawn = screen.crop((0, row * 100, 1024, row * 100 + 100))
        expected = Image.new("L", drawn.size)
        ImageDraw.Draw(expected).text((20, 80), text, 255, ImageFont.truetype(FONT, 64), "ls")
        assert ink(ImageChops.difference(drawn, expected)) < ink(expected) / 2, text
    assert ink(screen.crop((20, 400, 120, 500))) > 500, "the picture"
