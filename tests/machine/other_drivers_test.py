"""Other drivers' forms in the graphical setup on the real firmware: OVMF's iSCSI, TLS, Secure Boot
and RAM disk pages, which their own drivers run."""

import time

from tests.machine.setup_user import WAIT_FOR_A_KEY, enter_setup

_PAGE = (16, 112, 792, 648)  # The rows, without the help line, the clock and the monitor.
_BOX_MIDDLE, _BOX_CORNERS = (500, 365), [(320, 350), (700, 380), (420, 390)]


def _console_blue(image):
    """How many pixels have the blue that the text console gives a driver's message box."""
    return sum(1 for red, green, blue in image.getdata() if red == green == 0 and blue > 100)


def test_another_drivers_message_box_goes_once_answered_and_the_pointer_leaves_no_trail(boot):
    machine = boot(variables=[WAIT_FOR_A_KEY], network="user")
    user = enter_setup(machine)
    user.open_tab("Advanced")
    user.open("iSCSI Configuration")
    user.go_to("Add an Attempt")
    machine.move(*_BOX_MIDDLE)
    time.sleep(0.5)
    before = machine.screenshot().crop(_PAGE)

    # With no initiator name, the driver answers with a box on the console and waits for a key.
    machine.press("ret")
    machine.wait_for_screen(lambda image: _console_blue(image) > 1000, "the driver's box")
    machine.press("ret")
    for corner in [*_BOX_CORNERS, _BOX_MIDDLE]:
        time.sleep(0.3)
        machine.move(*corner)
    machine.wait_for_screen(lambda image: image.crop(_PAGE) == before, "the page again", 10)


def test_a_link_whose_driver_asks_through_the_popup_interface_opens(boot):
    machine = boot(variables=[WAIT_FOR_A_KEY])
    user = enter_setup(machine)
    user.open_tab("Advanced")
    user.open("Tls Auth Configuration")
    user.open("Server CA Configuration")
    user.expect("Enroll Cert")


def test_resetting_the_secure_boot_keys_asks_first_and_then_enrols_them(boot):
    machine = boot(variables=[WAIT_FOR_A_KEY])
    user = enter_setup(machine)
    user.open_tab("Advanced")
    user.open("Secure Boot Configuration")
    user.expect("Disabled")
    user.go_to("Reset Secure Boot Keys")
    machine.press("ret")
    user.expect("Are you sure?")
    machine.press("ret")
    user.expect("Current Secure Boot State Enabled")


def test_one_esc_after_removing_a_ram_disk_goes_back_to_the_row_that_was_opened(boot):
    machine = boot(variables=[WAIT_FOR_A_KEY])
    user = enter_setup(machine)
    user.open_tab("Advanced")
    user.open("RAM Disk Configuration")
    user.open("Create raw")
    user.open("Create & Exit")
    user.go_to("RAM Disk 0")
    machine.press("ret")
    user.go_to("Remove selected RAM disk(s).")
    machine.press("ret")
    machine.wait_for(lambda: not user.shows("RAM Disk 0"), "the disk to go")

    # The driver has published its form anew. The row that was opened lies below the first screen.
    machine.press("esc")
    user.expect_focus("RAM Disk Configuration")
