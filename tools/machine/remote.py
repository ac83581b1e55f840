"""Drives a headless machine as a person would: keys, pointer, screen and serial ports."""

import os
import re
import socket
import subprocess
import threading
import time
from contextlib import suppress

from PIL import Image

from .nvram import Nvram
from .qmp import Qmp, QmpError

# Seconds. Generous, since it only matters when something is wrong.
TIMEOUT = int(os.environ.get("MACHINE_TIMEOUT", 120))

_POLL_INTERVAL = 0.02
_TABLET_RANGE = 0x7FFF
_PLAIN_KEYS = dict(
    zip(
        " \n\t`-=[]\\;',./",
        "spc ret tab grave_accent minus equal bracket_left bracket_right backslash semicolon "
        "apostrophe comma dot slash".split(),
    )
)
_SHIFTED = dict(zip('~!@#$%^&*()_+{}|:"<>?', "`1234567890-=[]\\;',./"))
_ESCAPE_SEQUENCE = re.compile(r"\x1b\[[0-9;=?]*[A-Za-z]")


def _key_for(character):
    if character.isupper() or character in _SHIFTED:
        return "shift+" + _key_for(_SHIFTED.get(character, character.lower()))
    return _PLAIN_KEYS.get(character, character)


class SerialPort:
    """What the machine wrote to a serial port, and a way to answer."""

    def __init__(self, machine, connection):
        self._machine = machine
        self._connection = connection
        self._received = bytearray()
        self._position = 0
        threading.Thread(target=self._listen, daemon=True).start()

    @property
    def raw(self):
        return bytes(self._received)

    @property
    def text(self):
        """Everything so far, without escape sequences and carriage returns."""
        return _ESCAPE_SEQUENCE.sub("", self.raw.decode(errors="replace")).replace("\r", "")

    def expect(self, pattern, timeout=TIMEOUT):
        """Waits for a regular expression after the previous match, and returns the match."""
        expression = re.compile(pattern, re.MULTILINE)
        match = self._machine.wait_for(
            lambda: expression.search(self.text, self._position), repr(pattern), timeout
        )
        self._position = match.end()
        return match

    def send(self, text):
        self._connection.sendall(text.encode())

    def _listen(self):
        with suppress(OSError), self._connection:
            while data := self._connection.recv(4096):
                self._received += data


class Machine:
    """A running QEMU. `log` is the board's log and `terminal` the serial console."""

    def __init__(self, command, folder, flash, nvram):
        self.folder = folder
        self.flash = flash
        self.nvram = Nvram(nvram)
        ours, theirs = zip(*(socket.socketpair() for _ in range(3)))
        for name, end in zip(("qmp", "terminal", "log"), theirs):
            command = [*command, "-chardev", f"socket,id={name},fd={end.fileno()}"]
        command += ["-display", "none", "-no-shutdown", "-mon", "qmp,mode=control"]
        command += ["-serial", "chardev:terminal", "-serial", "chardev:log"]
        self._process = subprocess.Popen(command, pass_fds=[end.fileno() for end in theirs])
        for end in theirs:
            end.close()
        self.terminal = SerialPort(self, ours[1])
        self.log = SerialPort(self, ours[2])
        self.qmp = Qmp(ours[0])
        self._screen_size = None

    def power_off(self):
        with suppress(QmpError, OSError):
            self.qmp.execute("quit")
        self._process.wait()

    @property
    def running(self):
        return self._process.poll() is None

    def reset(self):
        """Presses the reset button."""
        self.qmp.execute("system_reset")

    def wait_for(self, condition, what="a condition", timeout=TIMEOUT):
        """Polls `condition` until it gives a true value, and returns that."""
        deadline = time.monotonic() + timeout
        while not (value := condition()):
            if fault := re.search(r"panic: .*\n|!!!! X64 Exception.*\n", self._serial_output()):
                raise AssertionError(f"the firmware stopped: {fault[0]}")
            if not self.running or time.monotonic() > deadline:
                raise TimeoutError(f"gave up waiting for {what}")
            time.sleep(_POLL_INTERVAL)
        return value

    def wait_for_event(self, name, timeout=TIMEOUT):
        """Waits for the next QMP event of a name, such as "RESET" or "SHUTDOWN"."""

        def arrived():
            self.qmp.execute("query-status")
            return name in self.qmp.events

        self.wait_for(arrived, name, timeout)
        del self.qmp.events[: self.qmp.events.index(name) + 1]

    def press(self, *keys, wait=True):
        """Presses keys by their QEMU names, one after another: "f2", "ret", "ctrl+alt+delete".

        Without `wait`, it returns as soon as QEMU has the keys, before the machine reads them.
        """
        for chord in keys:
            names = chord.split("+")
            strokes = [(name, True) for name in names] + [(name, False) for name in names[::-1]]
            for name, down in strokes:
                self._send("key", key={"type": "qcode", "data": name}, down=down)
            if wait:
                self.wait_for(self._keyboard_drained, f"the machine to read {chord}")

    def type(self, text):
        self.press(*map(_key_for, text))

    def move(self, x, y):
        """Moves the pointer to a pixel of the screen as it was at the last screenshot."""
        width, height = self._screen_size or self.screenshot().size
        events = [
            {"type": "abs", "data": {"axis": axis, "value": int((at + 0.5) * _TABLET_RANGE / size)}}
            for axis, at, size in (("x", x, width), ("y", y, height))
        ]
        self.qmp.execute("input-send-event", events=events)

    def button(self, down, button="left"):
        self._send("btn", button=button, down=down)

    def click(self, x, y, button="left"):
        """`button` may also be "right", "middle", "wheel-up" or "wheel-down"."""
        self.move(x, y)
        self.button(True, button)
        self.button(False, button)

    def screenshot(self, path=None):
        """The screen as a PIL image, which is also saved if a path is given."""
        dump = self.folder / "screen.ppm"
        self.qmp.execute("screendump", filename=str(dump))
        with Image.open(dump) as file:
            image = file.convert("RGB")
        self._screen_size = image.size
        if path:
            image.save(path)
        return image

    def wait_for_screen(self, condition, what="the screen", timeout=TIMEOUT):
        """Waits for a screenshot that `condition` accepts, and returns it."""

        def accepted():
            image = self.screenshot()
            return image if condition(image) else None

        return self.wait_for(accepted, what, timeout)

    def _send(self, kind, **data):
        self.qmp.execute("input-send-event", events=[{"type": kind, "data": data}])

    def _keyboard_drained(self):
        # The controller buffers only 16 bytes. Bit 0 of its status port says that one is waiting.
        return not int(self.qmp.monitor("i/b 0x64").split("=")[1], 16) & 1

    def _serial_output(self):
        return (self.log.raw + self.terminal.raw).decode(errors="replace")
