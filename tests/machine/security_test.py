"""Passwords, locked drives and Secure Boot on the real firmware."""

import hashlib
import os

import pytest
from image.signing import signed
from image.update import HEADER_SIZE
from machine import nvram
from machine.disks import DEFAULT_LOADER
from machine.nvram import Variable

from tests.machine.boot_options import (
    OWN_OPTIONS_ONLY,
    boot_option,
    boot_order,
    reporting_loader,
    short_path,
)
from tests.machine.harness import BOARD_GUID, BOARD_IMAGE, FIRMWARE, post_timeout

PASSWORD_ITERATIONS = 20_000  # As in src/driver/build_settings.cpp.
USER, ADMINISTRATOR = "Sesame7", "Rootbeer9"
FOREVER = 0xFFFF
PASSWORDS_GUID = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"


def password_field(password):
    salt = b"\1" + os.urandom(7)
    text = password.upper().encode("utf-16-le")
    return salt + hashlib.pbkdf2_hmac("sha256", text, salt, PASSWORD_ITERATIONS)


def answer(machine, prompt, text):
    machine.terminal.expect(prompt)
    machine.type(text + "\n")


@pytest.fixture
def protected(boot, disk):
    """A machine with both passwords that waits for a hot key and has a loader."""
    value = password_field(USER) + password_field(ADMINISTRATOR) + b"\1"
    passwords = Variable("ZebKwoSetup", PASSWORDS_GUID, value)
    system = disk({DEFAULT_LOADER: reporting_loader()})
    return boot(system, variables=[passwords, post_timeout(FOREVER)], switches=["no-pointer"])


@pytest.mark.parametrize(
    "password, key, system_access",
    [(USER, "delete", 1), (USER, "f8", 1), (ADMINISTRATOR, "delete", 0)],
)
def test_only_the_administrator_gets_into_setup(protected, password, key, system_access):
    answer(protected, "Enter Password", password.lower())
    protected.log.expect("signal PostWaitStart")
    protected.press(key)
    protected.log.expect(f"system access {system_access}")

    assert ("signal SetupReturned" in protected.log.text) == (password == ADMINISTRATOR)
    assert password.lower() not in (protected.log.text + protected.terminal.text).lower()
    stored = protected.nvram.variables()[("ZebKwoSetup", PASSWORDS_GUID)]
    assert stored.attributes == nvram.NON_VOLATILE | nvram.BOOT_SERVICE, "hidden from the OS"


def test_after_three_wrong_passwords_nothing_boots(protected):
    answer(protected, "Enter Password", "one")
    for attempt in ("two", "three"):
        answer(protected, "Invalid Password", "\n" + attempt)
    protected.log.expect("error 03051001")
    protected.log.expect("signal PasswordPromptEnd")
    protected.type(f"\n{ADMINISTRATOR}\n")
    assert protected.log.text.endswith("signal PasswordPromptEnd\n")


def test_a_boot_for_an_update_asks_for_the_setup_password_first(boot, disk):
    update = FIRMWARE / "CREST-X310M-K-TARN-1805.CAP"
    value = bytes(40) + password_field(ADMINISTRATOR) + b"\1"
    passwords = Variable("ZebKwoSetup", PASSWORDS_GUID, value)
    drive = disk({"PENDING.CAP": update})
    machine = boot(drive, variables=[passwords], switches=["flash-update-boot"])
    answer(machine, "Enter Password", USER)
    machine.terminal.expect("Invalid Password")
    assert machine.flash.read_bytes() == BOARD_IMAGE.read_bytes()
    machine.type(f"\n{ADMINISTRATOR}\n")
    machine.wait_for_event("RESET")
    assert machine.flash.read_bytes() == update.read_bytes()[HEADER_SIZE:]


def test_a_locked_drive_boots_only_with_its_password(boot, disk):
    def digest(password):
        return hashlib.sha256(password.upper().encode().ljust(33, b"\0")).digest()

    system = disk({DEFAULT_LOADER: reporting_loader()})
    lock = Variable("DriveLock0", BOARD_GUID, digest(USER) + digest(ADMINISTRATOR))
    machine = boot(system, variables=[lock, post_timeout(0)])
    machine.terminal.expect("P0:QEMU HARDDISK")
    answer(machine, "Press ESC To Enter Master Password", "one")
    for attempt in ("two", "three"):
        answer(machine, "Invalid Password", "\n" + attempt)
    answer(machine, "Invalid Password", "")
    answer(machine, "Enter Master password:", "four")
    answer(machine, "Invalid Password", "\nfive")
    answer(machine, "HDD is Locked", "")
    machine.log.expect("error 03051004")
    machine.terminal.expect("UEFI Interactive Shell")
    assert "loader:" not in machine.log.text

    machine.reset()
    answer(machine, "Press ESC To Enter Master Password", USER.lower())
    machine.log.expect("loader: ")


def test_secure_boot_refuses_an_unsigned_loader_and_starts_a_signed_one(boot, disk):
    system = disk({"PLAIN.EFI": reporting_loader(), "SIGNED.EFI": signed(reporting_loader())})
    options = [
        boot_option(0x21, short_path(system, "PLAIN.EFI"), b"unsigned"),
        boot_option(0x22, short_path(system, "SIGNED.EFI"), b"signed"),
    ]
    machine = boot(
        system,
        variables=[*options, boot_order(0x21, 0x22), post_timeout(0)],
        switches=OWN_OPTIONS_ONLY,
        store=nvram.SECURE_BOOT,
    )
    machine.terminal.expect("Secure Boot Violation")
    answer(machine, "Ok", "")
    machine.log.expect("error 03051002")
    machine.log.expect("load options 'signed'")
    assert "unsigned" not in machine.log.text
