"""A person in front of the graphical setup, who reads its English texts off the screen.

    user = enter_setup(boot(variables=[WAIT_FOR_A_KEY]))
    user.open_tab("Boot")
    user.enter("POST Delay Time", "5")
    user.save_and_reset()

Reading is by character recognition, so texts are compared by their letters and digits alone, in
any case, and look-alikes count as equal. Check exact values in NVRAM.
"""

import csv
import io
import os
import re
import subprocess
import time

from PIL import Image, ImageChops

from tests.machine.harness import post_timeout

WAIT_FOR_A_KEY = post_timeout(0xFFFF)

_ZOOM = 2
_DIMMED = 96  # What lies behind a dialog is darker than this, and so is not read.
_LONG_STROKE = re.compile(rb"[\x78-\xff]{18,}")
_LOOK_ALIKES = str.maketrans("oil", "011")
_DESIGN_HEIGHT = 768
_TABS = (0, 64, 1024, 104)
_ROWS = (16, 112, 792, 648)
_BELOW_HEADER = (0, 64, 792, 728)  # Without the clock and the monitor, which never stand still.
_ROW_EDGE = 30
_LOWEST_HIGHLIGHT = 16  # A row's highlight is at least a line of text high.
_MOST_ROWS = 60
_FOCUS_SECONDS = 10


def _plain(text):
    return re.sub(r"[^0-9a-z]", "", text.lower()).translate(_LOOK_ALIKES)


def _without_frames(light):
    """Blanks the long straight strokes, since a word inside a frame is not recognised."""
    for _ in ("rows", "columns"):
        pixels = _LONG_STROKE.sub(lambda stroke: bytes(len(stroke[0])), light.tobytes())
        light = Image.frombytes("L", light.size, pixels).transpose(Image.Transpose.TRANSPOSE)
    return light


def _words(image, box):
    """The words inside `box` in reading order, each with its centre on the screen."""
    red, green, blue = image.crop(box).split()
    light = _without_frames(ImageChops.lighter(red, ImageChops.lighter(green, blue)))
    page = light.resize((light.width * _ZOOM, light.height * _ZOOM))
    file = io.BytesIO()
    page.point(lambda value: 255 - min(255, max(0, value - _DIMMED) * 3)).save(file, "ppm")
    table = subprocess.run(
        ["tesseract", "-", "-", "--psm", "11", "--dpi", "200", "-c", "tessedit_do_invert=0", "tsv"],
        input=file.getvalue(),
        env={**os.environ, "OMP_THREAD_LIMIT": "1"},
        capture_output=True,
        check=True,
    ).stdout.decode()
    for word in csv.DictReader(table.splitlines(), delimiter="\t", quoting=csv.QUOTE_NONE):
        x = box[0] + (int(word["left"]) + int(word["width"]) // 2) // _ZOOM
        y = box[1] + (int(word["top"]) + int(word["height"]) // 2) // _ZOOM
        if text := _plain(word["text"] or ""):
            yield text, (x, y)


def find_text(image, text, box=None):
    """Where the last `text` on a screenshot begins, or None. It must be made of whole words."""
    words = list(_words(image, box or (0, 0, *image.size)))
    for first in reversed(range(len(words))):
        read = ""
        for word, _ in words[first:]:
            read += word
            if read == _plain(text):
                return words[first][1]
    return None


class SetupUser:
    def __init__(self, machine):
        self.machine = machine
        self.press = machine.press
        self.type = machine.type

    def expect(self, text, box=None):
        """Waits until the screen, or a box of it, shows a text. Returns the text's place."""

        def place():
            image = self.machine.screenshot()
            return find_text(image, text, box and self._scaled(box, image))

        return self.machine.wait_for(place, f"the screen to show {text!r}")

    def shows(self, text):
        return find_text(self.machine.screenshot(), text) is not None

    def read(self, box):
        """The letters and digits that a box of the screen shows now."""
        image = self.machine.screenshot()
        return "".join(word for word, _ in _words(image, self._scaled(box, image)))

    def click(self, text, box=None):
        self.machine.click(*self.expect(text, box))

    def open_tab(self, title):
        self._until_changed(lambda: self.click(title, _TABS))
        self._focused_row()

    def go_to(self, prompt):
        """Presses Down until the row with that prompt has the focus."""
        for _ in range(_MOST_ROWS):
            image, row = self._focused_row()
            if find_text(image, prompt, row):
                return
            self._until_changed(lambda: self.press("down"))
        raise AssertionError(f"no row reads {prompt!r}")

    def expect_focus(self, prompt, timeout=_FOCUS_SECONDS):
        """Waits until the row that has the focus reads `prompt`. Until a key has had its effect,
        the focus may still stand on the page that was there before."""
        deadline = time.monotonic() + timeout
        while True:
            image, row = self._focused_row()
            if find_text(image, prompt, row):
                return
            assert time.monotonic() < deadline, f"the focused row does not read {prompt!r}"

    def open(self, prompt):
        """Goes to a row and presses Enter."""
        self.go_to(prompt)
        self._until_changed(lambda: self.press("ret"))

    def enter(self, prompt, text):
        """Goes to a number or string and types over it."""
        self.go_to(prompt)
        self.type(text + "\n")

    def save_and_reset(self):
        self.press("f10")
        self.expect("Save configuration and reset?")
        self.press("ret")
        self.machine.log.expect("signal ChangesSaved")
        self.machine.wait_for_event("RESET")

    @staticmethod
    def _scaled(box, image):
        left, top, right, bottom = box
        scale = image.height / _DESIGN_HEIGHT
        return left, round(top * scale), right, round(bottom * scale)

    def _until_changed(self, act):
        def page(image):
            return image.crop(self._scaled(_BELOW_HEADER, image))

        before = page(self.machine.screenshot())
        act()
        self.machine.wait_for_screen(lambda image: page(image) != before, "the page to change")

    def _focused_row(self):
        """Waits until a row's highlight stands still, whole, and gives the screenshot and its box.

        A highlight that is being drawn, or that scrolls into sight, may show as a few lines or as
        two pieces; that is not yet the focused row, and a box of a line or less cannot be read.
        """
        seen = []

        def highlight():
            image = self.machine.screenshot()
            left, top, right, bottom = self._scaled(_ROWS, image)
            edge = {y: image.getpixel((_ROW_EDGE, y)) for y in range(top, bottom)}
            lit = [y for y, (red, _, blue) in edge.items() if blue - red > 20]
            seen.append(lit)
            whole = lit and lit == list(range(lit[0], lit[0] + len(lit)))
            high = len(lit) >= _LOWEST_HIGHLIGHT * image.height / _DESIGN_HEIGHT
            steady = seen[-3:] == [lit] * 3
            return whole and high and steady and (image, (left, lit[0], right, lit[-1] + 1))

        return self.machine.wait_for(highlight, "a row to have the focus")


def enter_setup(machine):
    """Presses Del when POST next waits for a key, and waits for the advanced mode."""
    machine.log.expect("signal PostWaitStart")
    machine.press("delete")
    user = SetupUser(machine)
    machine.log.expect("signal VariableBufferReady")
    user.expect("Main", _TABS)
    return user
