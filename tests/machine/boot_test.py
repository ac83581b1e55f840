"""Boot options and legacy devices on the real firmware."""

import re
import struct

from machine.nvram import GLOBAL, Variable
from machine.qemu import Drive

from tests.machine.boot_options import (
    END_NODE,
    OWN_OPTIONS_ONLY,
    boot_option,
    boot_order,
    reporting_loader,
    short_path,
)
from tests.machine.harness import post_timeout

LEGACY_GUID = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"
BOOT_MANAGER_GUID = "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"
HARD_DISK, USB = 2, 5
BOOT_OPTION = re.compile("Boot[0-9A-F]{4}")


def lines_between(machine, first, last):
    machine.log.expect(last)
    text = machine.log.text
    lines = text[text.index(first) : text.index(last)].splitlines()[1:]
    # The firmware's other drivers report progress too.
    return [line for line in lines if not line.startswith("progress") or "03051001" in line]


def test_the_first_option_that_works_starts_with_its_codes_and_signals_in_order(boot, disk):
    system = disk({"OS.EFI": reporting_loader()})
    loader = short_path(system, "OS.EFI")
    options = [
        boot_option(1, loader, b"inactive", attributes=0),
        boot_option(2, short_path(system, "MISSING.EFI")),
        boot_option(3, loader, b"fail"),
        boot_option(4, loader, b"quiet splash"),
    ]
    machine = boot(
        disk(),
        Drive(system.path, "nvme"),
        variables=[*options, boot_order(1, 2, 3, 4), post_timeout(0)],
        switches=OWN_OPTIONS_ONLY,
    )

    ready = ["signal ReadyToBoot", "progress 03051001"]
    last = "loader: option 4, load options 'quiet splash'"
    assert lines_between(machine, "signal PostWaitEnd", last) == [
        *ready,
        "error 03051002",
        "signal FirstBootReturned",
        *ready,
        "signal BeforeImageStart",
        "loader: option 3, load options 'fail', system access -1",
        "signal AfterImageReturn",
        "error 03051003",
        *ready,
        "signal BeforeImageStart",
    ]
    assert machine.nvram.get("BootOrder") == boot_order(2, 3, 4, 1).data


def test_boot_next_comes_before_the_order_and_is_used_up(boot, disk):
    system = disk({"OS.EFI": reporting_loader()})
    loader = short_path(system, "OS.EFI")
    variables = [boot_option(1, loader), boot_option(2, loader, b"return"), boot_order(1, 2)]
    variables += [Variable("BootNext", GLOBAL, struct.pack("<H", 2)), post_timeout(0)]
    machine = boot(system, variables=variables, switches=OWN_OPTIONS_ONLY)
    machine.log.expect("loader: option 2")
    machine.log.expect("loader: option 1")
    assert machine.nvram.get("BootNext") is None


SETUP_GUID = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
FAST_BOOT = 4  # The byte of the Boot tab's Fast Boot in the variable Setup.


def test_a_fast_boot_prepares_only_its_option_and_a_failed_one_gets_the_full_post(boot, disk):
    system = disk({"OS.EFI": reporting_loader()})
    loader = short_path(system, "OS.EFI")
    variables = [boot_option(1, loader, b"fail"), boot_option(2, loader), post_timeout(0)]
    machine = boot(disk(), system, variables=[*variables, boot_order(1, 2)],
                   switches=OWN_OPTIONS_ONLY)  # fmt: skip
    machine.log.expect("loader: option 2")
    assert "board: fast boot" not in machine.log.text
    machine.power_off()
    setup = bytearray(machine.nvram.get("Setup", SETUP_GUID))
    setup[FAST_BOOT] = 1
    fast_boot = Variable("Setup", SETUP_GUID, bytes(setup))

    machine = boot(disk(), system, variables=[fast_boot], switches=OWN_OPTIONS_ONLY)
    post = ["signal CmosFailHandled", "signal PostWaitStart", "signal PostWaitEnd"]
    start = ["signal ReadyToBoot", "progress 03051001", "signal BeforeImageStart"]
    failed = ["loader: option 1, load options 'fail', system access -1", "signal AfterImageReturn"]
    assert lines_between(machine, "board: devices for a fast boot connected", "loader: option 2") == [
        "board: fast boot",
        *post,
        *start,
        *failed,
        "signal FirstBootReturned",
        "board: fast boot gave up: EFI_LOAD_ERROR",
        "board: devices connected",
        "board: ready",
        "board: POST",
        *post,
        *start,
        *failed,
        "error 03051003",
        "signal FirstBootReturned",
        *start,
    ]

    machine = boot(disk(), system, variables=[boot_order(2, 1)], switches=OWN_OPTIONS_ONLY)
    machine.log.expect("loader: option 2")
    assert "board: fast boot\n" in machine.log.text
    assert "board: devices connected" not in machine.log.text


def legacy_group(device_type, *entries):
    return struct.pack(f"<IH{len(entries)}H", device_type, 2 + 2 * len(entries), *entries)


def legacy_boots(machine):
    machine.terminal.expect("UEFI Interactive Shell")
    prefix = "legacy boot: "
    lines = machine.log.text.splitlines()
    return [line.removeprefix(prefix) for line in lines if line.startswith(prefix)]


def sata_path(port):
    root = struct.pack("<BBHII", 2, 1, 12, 0x0A0341D0, 0)
    controller = struct.pack("<BBHBB", 1, 1, 6, 2, 0x1F)
    return root + controller + struct.pack("<BBHHHH", 3, 0x12, 10, port, 0xFFFF, 0) + END_NODE


def test_legacy_devices_boot_in_the_users_order_without_the_disabled_one(boot, disk):
    drives = [disk(), disk(), disk(), Drive(disk().path, "usb")]
    machine = boot(*drives, variables=[post_timeout(0)], switches=["legacy-bios"])
    assert len(legacy_boots(machine)) == 4
    stored = machine.nvram.get("LegacyDevOrder")
    first, second, third = struct.unpack_from("<3H", stored, 6)
    (stick,) = struct.unpack("<H", stored[-2:])
    disks, sticks, shell = struct.unpack("<3H", machine.nvram.get("BootOrder"))

    order = legacy_group(HARD_DISK, third, 0xFF00 | second, first) + legacy_group(USB, stick)
    variables = [
        boot_order(sticks, disks, shell),
        Variable("LegacyDevOrder", LEGACY_GUID, order),
        Variable("DisabledDevs", BOOT_MANAGER_GUID, sata_path(1)),
    ]
    machine = boot(*drives, variables=variables, switches=["legacy-bios"])
    assert legacy_boots(machine) == [
        f"device {stick}, priority 0",
        f"device {third}, priority 0",
        f"device {first}, priority 1",
        "no device",
    ]
    assert machine.nvram.get("LegacyDevOrder") == legacy_group(USB, stick) + legacy_group(
        HARD_DISK, third, first, 0xFF00 | second
    )


def test_a_disk_without_a_volume_label_is_offered_by_its_model(boot, disk):
    loader = {"EFI/BOOT/BOOTX64.EFI": reporting_loader()}
    machine = boot(disk(loader, label=None), disk(loader), variables=[post_timeout(0xFFFF)])
    machine.log.expect("signal PostWaitStart")
    descriptions = []
    for (name, _), option in machine.nvram.variables().items():
        if BOOT_OPTION.fullmatch(name):
            text = option.data[6:]
            end = next(at for at in range(0, len(text), 2) if text[at : at + 2] == b"\0\0")
            descriptions.append(text[:end].decode("utf-16-le"))
    assert "UEFI: QEMU HARDDISK (SATA)" in descriptions
    assert "UEFI: DATA (SATA)" in descriptions
    assert not [text for text in descriptions if "Unnamed" in text]
