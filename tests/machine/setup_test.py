"""The graphical setup on the real firmware, from Del to the reset."""

import struct

from machine.disks import DEFAULT_LOADER

from tests.machine.boot_options import (
    ACTIVE,
    END_NODE,
    HIDDEN,
    boot_option,
    boot_order,
    reporting_loader,
    short_path,
)
from tests.machine.harness import application, post_timeout
from tests.machine.setup_user import WAIT_FOR_A_KEY, SetupUser, enter_setup, find_text


def test_a_change_is_listed_saved_and_shown_as_last_modified(boot):
    machine = boot()
    user = enter_setup(machine)
    assert machine.screenshot().size == (1024, 768)
    user.open_tab("Boot")
    user.enter("POST Delay Time", "9")
    user.press("f10")
    user.expect("POST Delay Time [3]->[9]")
    user.click("Ok")
    machine.wait_for_event("RESET")
    assert machine.nvram.get("Timeout") == struct.pack("<H", 9)

    user = enter_setup(machine)
    user.click("Last Modified")
    user.expect("POST Delay Time [3]->[9]")


HIDDEN_SHOWN_DISABLED = 0x31, 0x32, 0x33


def boot_with_hidden_shown_and_disabled_options(boot):
    hidden, shown, disabled = HIDDEN_SHOWN_DISABLED
    options = [
        boot_option(hidden, END_NODE, attributes=ACTIVE | HIDDEN),
        boot_option(shown, END_NODE),
        boot_option(disabled, END_NODE, attributes=0),
    ]
    return boot(
        variables=[*options, boot_order(hidden, shown, disabled), WAIT_FOR_A_KEY],
        switches=["no-boot-entries"],
    )


def test_the_boot_order_has_no_row_for_a_hidden_option_and_keeps_one_for_a_disabled_one(boot):
    hidden, shown, disabled = HIDDEN_SHOWN_DISABLED
    machine = boot_with_hidden_shown_and_disabled_options(boot)
    user = enter_setup(machine)
    user.open_tab("Boot")
    user.go_to("Boot Option #1")
    user.expect("Option 50")
    user.go_to("Boot Option #2")
    user.expect("Disabled")
    assert not user.shows("Boot Option #3")
    assert not user.shows("Option 49")

    user.press("ret")
    user.expect("Option 51")
    assert not user.shows("Option 49"), "a hidden option is no choice either"
    user.press("up", "ret")
    user.save_and_reset()
    assert machine.nvram.get("BootOrder") == struct.pack("<3H", hidden, shown, disabled)
    attributes = struct.unpack_from("<I", machine.nvram.get("Boot0033"))[0]
    assert attributes & ACTIVE


def test_the_bbs_menu_offers_no_hidden_option_and_asks_before_it_is_left(boot):
    machine = boot_with_hidden_shown_and_disabled_options(boot)
    user = enter_setup(machine)
    user.press("esc")
    user.expect("Quit without saving?")
    user.click("Ok")
    user.click("BBS Menu")
    user.expect("Option 50")
    assert not user.shows("Option 49")
    user.press("esc")
    user.expect("Save configuration and exit?")
    user.click("Cancel")
    user.expect("Option 50")
    user.click("Back")
    user.click("Ok")
    user.expect("Enter Setup")


def test_the_boot_menu_boots_the_choice_on_a_short_screen(boot, disk):
    system = disk({DEFAULT_LOADER: reporting_loader()})
    path = short_path(system, DEFAULT_LOADER.replace("/", "\\"))
    options = [boot_option(0x21, path, b"first"), boot_option(0x22, path, b"second")]
    machine = boot(
        system,
        variables=[*options, boot_order(0x21, 0x22), WAIT_FOR_A_KEY],
        switches=["no-boot-entries", "short-screen"],
    )
    machine.log.expect("signal PostWaitStart")
    machine.press("f8")
    SetupUser(machine).expect("Please select boot device:")
    assert machine.screenshot().size == (1024, 600)
    machine.press("down", "ret")
    machine.log.expect("load options 'second'")
    assert "first" not in machine.log.text


def test_the_boot_menu_lists_disabled_entries_last_and_esc_boots_the_first_entry(boot, disk):
    system = disk({DEFAULT_LOADER: reporting_loader()})
    path = short_path(system, DEFAULT_LOADER.replace("/", "\\"))
    options = [
        boot_option(0x21, path, b"return", attributes=0),
        boot_option(0x22, path, b"return"),
        boot_option(0x23, path, b"return", attributes=0),
        boot_option(0x24, path, b"wait"),
    ]
    machine = boot(
        system,
        variables=[*options, boot_order(0x21, 0x22, 0x23, 0x24), WAIT_FOR_A_KEY],
        switches=["no-boot-entries"],
    )
    machine.log.expect("signal PostWaitStart")
    machine.press("f8")
    user = SetupUser(machine)
    user.expect("Please select boot device:")
    image = machine.screenshot()
    rows = [find_text(image, text) for text in ("Option 36", "Enter Setup")]
    assert None not in rows and rows == sorted(rows, key=lambda place: place[1])
    for disabled in ("Option 33", "Option 35"):
        place = find_text(image, disabled)
        assert place is None or place[1] > rows[-1][1]
    machine.press("esc")
    machine.log.expect("loader: option 36, load options 'wait'")
    started = [line for line in machine.log.text.splitlines() if "loader: option" in line]
    assert [line.split("option ")[1].split(",")[0] for line in started] == ["33", "34", "36"]


def test_an_application_has_its_form_shown_six_times(boot, disk):
    machine = boot(disk({DEFAULT_LOADER: application("send_form")}), variables=[post_timeout(0)])
    user = SetupUser(machine)
    user.open("Security")
    user.expect("Fast Boot")
    user.press("up")
    for call in range(1, 7):
        user.enter("POST Delay Time", str(call))
        user.press("esc")
        user.expect("Quit without saving?")
        user.press("ret")
        user.click("Continue")
        machine.log.expect(f"call {call}: .*, number 42")
    assert machine.log.text.count("EFI_SUCCESS, number") == 6


def test_a_drivers_menu_offers_only_what_can_be_chosen_and_leaves_its_items_alone(boot, disk):
    machine = boot(disk({DEFAULT_LOADER: application("post_menu")}), variables=[post_timeout(0)])
    user = SetupUser(machine)
    user.open("Security")
    user.expect("Fast Boot")
    user.press("down", "ret")
    machine.log.expect("menu: EFI_SUCCESS, 3, kinds 0 1")


def test_back_from_a_page_that_its_driver_publishes_anew_the_opened_row_has_the_focus(boot):
    machine = boot(variables=[WAIT_FOR_A_KEY])
    user = enter_setup(machine)
    user.open_tab("Advanced")
    user.open("RAM Disk Configuration")
    user.open("Create raw")
    user.open("Create & Exit")
    user.expect("RAM Disk 0")
    user.press("esc")
    user.expect_focus("RAM Disk Configuration")


def test_another_drivers_form_keeps_its_value_over_a_reset(boot):
    machine = boot(variables=[WAIT_FOR_A_KEY], network="user")
    user = enter_setup(machine)
    user.open_tab("Advanced")
    user.open("iSCSI Configuration")
    user.enter("iSCSI Initiator Name", "iqn.2020.test:box")
    user.save_and_reset()
    assert machine.nvram.get("BootOrder") == struct.pack("<H", 0)
    assert machine.nvram.get("I_NAME").startswith(b"iqn.2020.test:box")

    user = enter_setup(machine)
    user.open_tab("Advanced")
    user.open("iSCSI Configuration")
    user.expect("iqn.2020.test:box")


def test_passwords_set_in_setup_are_asked_for_after_the_reset(boot, disk):
    machine = boot(disk(), variables=[WAIT_FOR_A_KEY], switches=["short-screen"])
    user = enter_setup(machine)
    user.open("Security")
    user.open("Administrator Password")
    user.type("secret\nsecret\n\n")
    user.open("P0:QEMU HARDDISK")
    user.open("Set User Password")
    user.type("vault\nvault\n\n")
    user.save_and_reset()

    machine.terminal.expect("Enter User password")
    machine.type("vault\n")
    machine.log.expect("signal PostWaitStart")
    machine.press("delete")
    machine.terminal.expect("Enter Password")
    machine.type("secret\n")
    user.expect("System Language")
    assert "secret" not in (machine.log.text + machine.terminal.text).lower()


def test_the_boards_facts_are_shown_in_the_language_chosen_in_setup(boot):
    machine = boot(variables=[WAIT_FOR_A_KEY])
    user = enter_setup(machine)
    user.open_tab("Main")
    user.expect("Motherboard")
    user.expect("CREST X310M-K")
    user.click("English")
    user.click("Deutsch")
    user.expect("Mainboard")
    user.expect("CREST X310M-K")
    user.expect("Arbeitsspeicher")
