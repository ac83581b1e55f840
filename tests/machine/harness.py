"""The fixtures of the machine tests: `boot` starts a machine and `disk` makes a disk for it."""

import hashlib
import os
import shutil
import struct
from pathlib import Path

import pytest
from image.files import File
from image.flash import FlashImage
from machine import nvram, qemu
from machine.disks import Disk
from machine.nvram import Nvram, Variable
from machine.qemu import Drive
from machine.remote import Machine

ROOT = Path(__file__).resolve().parents[2]
# FIRMWARE_DIR lets a second checkout or build folder run the same tests.
FIRMWARE = Path(os.environ.get("FIRMWARE_DIR", ROOT / "build" / "firmware")).resolve()
BOARD_IMAGE = FIRMWARE / "board.fd"
FAILURES = ROOT / "build" / "failures"

BOARD_GUID = "5C0B7D4E-2F61-4A83-9E1D-B7A40C6F3E52"  # As in board/switches.h.


def application(name):
    """The program built from tests/machine/images/<name>_app.cpp, to put on a disk."""
    return FIRMWARE / "tests" / f"{name}_app.efi"


def linux_drive(bus="ahci"):
    """The disk of the small Linux, which prompts with "linux# " on the terminal."""
    return Drive(FIRMWARE / "linux.img", bus, discard_writes=True)


def post_timeout(seconds):
    return Variable("Timeout", nvram.GLOBAL, struct.pack("<H", seconds))


def image_with(drivers, base=BOARD_IMAGE):
    """A flash image that also holds tests/machine/images/<name>_driver.cpp for each name."""
    if not drivers:
        return base
    inputs = [base, *(FIRMWARE / "tests" / f"{name}_driver.ffs" for name in drivers)]
    key = hashlib.sha256("".join(map(str, inputs)).encode()).hexdigest()[:16]
    packed = FIRMWARE / "tests" / f"{key}.fd"
    if not packed.exists() or any(p.stat().st_mtime > packed.stat().st_mtime for p in inputs):
        flash = FlashImage(base.read_bytes())
        for path in inputs[1:]:
            flash.add(File.parse(path.read_bytes()))
        if flash.dxe.free_space() < 0:  # A test driver may bring its own copy of the whole product.
            flash.dxe.files = [f for f in flash.dxe.files if f.title != "Shell"]
        draft = packed.with_suffix(f".{os.getpid()}")  # Another worker may be packing it too.
        draft.write_bytes(bytes(flash))
        draft.replace(packed)
    return packed


@pytest.fixture
def disk(tmp_path):
    """disk({"path/on/disk": bytes or Path}, megabytes=32, scheme="gpt") makes a Disk."""
    made = []

    def make(files=None, **options):
        made.append(Disk(tmp_path / f"disk{len(made)}.img", files, **options))
        return made[-1]

    return make


@pytest.fixture
def boot(tmp_path, request):
    """Powers a machine on, after powering the previous one off. NVRAM lasts for the whole test.

    drives     Drives, or Disks to attach to AHCI
    variables  Variables to store first
    switches   the board's test switches (board/switches.h)
    drivers    test drivers to add to the flash image
    image      the flash image, of which the machine gets a writable copy
    store      the variable flash that the test's first machine starts from
    extra      more options for QEMU
    launcher   a command that runs QEMU, such as one that enters a namespace
    Other arguments (cpu, tablet, network) go to qemu.command_line.
    """
    machines = request.node.machines = []

    def start(
        *drives, variables=(), switches=(), drivers=(), image=BOARD_IMAGE, store=nvram.BLANK,
        extra=(), launcher=(), **hardware,
    ):  # fmt: skip
        if machines:
            machines[-1].power_off()
        flash, variable_flash = tmp_path / "flash.fd", tmp_path / "nvram.fd"
        shutil.copyfile(image_with(drivers, Path(image)), flash)
        if not machines:
            shutil.copyfile(store, variable_flash)
        switches = ["keys-one-by-one", *switches]
        for variable in [Variable("Switches", BOARD_GUID, " ".join(switches).encode()), *variables]:
            Nvram(variable_flash).set(variable)
        drives = [Drive(drive.path) if isinstance(drive, Disk) else drive for drive in drives]
        command = qemu.command_line(flash, variable_flash, drives=drives, **hardware)
        machines.append(Machine([*launcher, *command, *extra], tmp_path, flash, variable_flash))
        return machines[-1]

    yield start
    if machines:
        machines[-1].power_off()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item):
    """Adds the serial output and a screenshot to the report of a failed test."""
    report = (yield).get_result()
    if not (report.when == "call" and report.failed and getattr(item, "machines", None)):
        return
    machine = item.machines[-1]
    report.sections.append(("board log", "\n".join(machine.log.text.splitlines()[-40:])))
    report.sections.append(("terminal", machine.terminal.text[-1500:]))
    if machine.running:
        FAILURES.mkdir(parents=True, exist_ok=True)
        picture = FAILURES / f"{item.name.replace('/', '_')}.png"
        machine.screenshot(picture)
        report.sections.append(("screenshot", str(picture)))
