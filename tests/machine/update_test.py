"""The BIOS update, down to the bytes in the flash chip."""

import struct

from image.files import File, FileType, Section, guid, section
from image.flash import LZMA_SECTION, compress_lzma
from image.signing import signed
from image.update import HEADER_SIZE, flash_driver_file, update_file
from image.volume import Volume
from machine import nvram
from machine.nvram import Variable
from machine.qemu import Drive

from tests.machine.harness import BOARD_IMAGE, FIRMWARE
from tests.machine.setup_user import WAIT_FOR_A_KEY, SetupUser, enter_setup

MODEL = "CREST-X310M-K"
UPDATE = FIRMWARE / f"{MODEL}-TARN-1805.CAP"
FLASH_DRIVER = FIRMWARE / "next" / "FlashDriver.efi"
OPEN_UPDATE_PAGE = Variable("EnterQivUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7", b"\1", 3)


def repacked(carrier, model=MODEL):
    flash = (FIRMWARE / "next" / "board.fd").read_bytes()
    return update_file(flash, carrier, model, "1805", "09/16/2019")


def compress_standard(data):
    """UEFI's own compression at its simplest: one block in which each byte is its own code."""
    tables = f"{len(data):016b}" + f"{0:05b}{10:05b}" + f"{256:09b}" + f"{0:04b}{0:04b}"
    bits = tables + "".join(f"{byte:08b}" for byte in data) + "0" * (-len(tables) % 8)
    stream = int(bits, 2).to_bytes(len(bits) // 8, "big")
    return struct.pack("<II", len(stream), len(data)) + stream


def deeply_packed(driver):
    """The driver in standard compression, in LZMA, in a volume in a GUID-defined section."""
    file = flash_driver_file(driver)
    for kind, compress in ((1, compress_standard), (2, compress_lzma)):
        packed = struct.pack("<IB", len(file.body), kind) + compress(file.body)
        file.body = section(Section.COMPRESSION, packed)
    volume = Volume(struct.pack("<32xQ4s4xH22x", 1 << 17, b"_FVH", 72) + b"\xff" * 24)
    volume.files.append(file)
    content = compress_lzma(section(Section.VOLUME_IMAGE, bytes(volume)))
    guided = section(Section.GUID_DEFINED, LZMA_SECTION + struct.pack("<HH", 24, 1) + content)
    return File(guid("0B1D6E52-7C39-4A84-9F60-2E5A8C4D71B3"), FileType.VOLUME_IMAGE, guided)


def choose_first_drive(user):
    user.expect("Please select the BIOS update method.")
    user.press("ret", "ret", "ret")
    user.expect("File Path")


def read_file(user):
    user.press("ret")
    user.expect("Do you want to read this file?")
    user.press("ret")


def test_a_file_on_a_stick_becomes_the_running_firmware(boot, disk):
    stick = disk({"BIOS/NEW.CAP": UPDATE}, scheme="mbr")
    machine = boot(Drive(stick.path, "usb"), variables=[WAIT_FOR_A_KEY])
    user = enter_setup(machine)
    user.open_tab("Tool")
    user.press("down", "home", "ret")
    choose_first_drive(user)
    user.press("ret", "end")
    read_file(user)
    user.expect("Do you really want to update BIOS?")
    user.press("ret")
    machine.log.expect("console: input locked")
    machine.log.expect(r"flash \(carried\): done")
    user.expect("Update successfully! System will be reset!")
    machine.wait_for_event("RESET")

    assert machine.flash.read_bytes() == UPDATE.read_bytes()[HEADER_SIZE:]
    enter_setup(machine).expect("1805")


def test_bad_files_are_refused_and_a_good_one_still_flashes(boot, disk):
    good, trusted = UPDATE.read_bytes(), signed(FLASH_DRIVER)
    no_bios, improper = "Selected file is not a UEFI BIOS!", "Selected file is not a proper BIOS!"
    cases = [
        (b"junk" * 5000, no_bios),
        (good[:-4096], no_bios),
        (repacked(flash_driver_file(FLASH_DRIVER.read_bytes())), no_bios),
        (repacked(flash_driver_file(trusted), "CREST-Z490"), improper),
        (good[:-1] + bytes([good[-1] ^ 1]), improper),
        (repacked(deeply_packed(trusted)), "Do you really want to update BIOS?"),
    ]
    files = {f"{i}.CAP": content for i, (content, _) in enumerate([*cases, (good, None)])}
    machine = boot(disk(files, megabytes=64), variables=[OPEN_UPDATE_PAGE], store=nvram.SECURE_BOOT)
    user = SetupUser(machine)
    choose_first_drive(user)
    for _, message in cases:
        read_file(user)
        user.expect(message)
        user.press("esc", "down")
    assert machine.flash.read_bytes() == BOARD_IMAGE.read_bytes()

    read_file(user)
    user.expect("Do you really want to update BIOS?")
    user.press("ret")
    machine.wait_for_event("RESET")
    assert machine.flash.read_bytes() == good[HEADER_SIZE:]


def test_a_chip_that_refuses_is_reported_and_a_pending_capsule_needs_no_question(boot, disk):
    drive = disk({"PENDING.CAP": UPDATE})
    user = SetupUser(boot(drive, variables=[OPEN_UPDATE_PAGE], flash_protected=True))
    choose_first_drive(user)
    read_file(user)
    user.expect("Do you really want to update BIOS?")
    user.press("ret")
    user.expect("BIOS update failed!")
    user.expect("The flash chip could not be erased.")

    machine = boot(drive, switches=["flash-update-boot"])
    machine.wait_for_event("RESET")
    assert machine.flash.read_bytes() == UPDATE.read_bytes()[HEADER_SIZE:]
