"""Favourites, search, screen capture, popups and profiles, with real FAT sticks."""

import io

from machine.qemu import Drive
from PIL import Image

from tests.machine.setup_user import WAIT_FOR_A_KEY, enter_setup

STILL_PART = (0, 64, 792, 728)  # Without the clock and the monitor.
TREE_TABS = (16, 128, 184, 640)
TREE = (192, 128, 616, 624)
ADD_ICON_X = 584
FAVOURITES = (632, 128, 1024, 560)


def acknowledge(user, text):
    user.expect(text)
    user.press("ret")


def test_a_favourite_the_lighting_and_the_language_last_over_a_reset(boot):
    machine = boot(variables=[WAIT_FOR_A_KEY])
    user = enter_setup(machine)
    user.press("f3")
    user.click("Delete All")
    user.click("Boot", TREE_TABS)
    machine.click(ADD_ICON_X, user.expect("POST Delay Time", TREE)[1])
    user.expect("POST Delay Time", FAVOURITES)
    user.press("esc")
    user.expect("Last Modified")
    user.press("f4", "up", "ret", "f9")
    user.type("a\n")
    acknowledge(user, "A query requires a minimum of two characters.")
    user.press("backspace")
    user.type("above 4g\n\n")
    user.press("esc", "f10")
    user.expect("Above 4G Decoding")
    user.press("esc")
    user.save_and_reset()
    assert machine.nvram.get("SetupLedData") == bytes(4)
    assert len(machine.nvram.get("Kpsy")) == 6

    user = enter_setup(machine)
    user.open_tab("Keepsy")
    assert not user.shows("Above 4G Decoding")
    user.enter("POST Delay Time", "9")
    user.click("English")
    user.click("Deutsch")
    user.expect("Erweitert")
    user.press("f10", "ret")
    machine.log.expect("signal PostWaitStart")
    user.press("delete")
    user.expect("Erweitert")
    assert machine.nvram.get("Timeout") == bytes([9, 0])


def test_a_capture_equals_the_screen_and_sticks_that_cannot_take_it_say_so(boot, disk):
    good, full, protected = disk(scheme="mbr"), disk(megabytes=3, scheme="mbr"), disk()
    sticks = [Drive(good.path, "usb"), Drive(full.path, "usb")]
    machine = boot(*sticks, Drive(protected.path, "usb", read_only=True), variables=[WAIT_FOR_A_KEY])
    user = enter_setup(machine)
    user.press("f5")
    user.expect("Load Optimized Defaults?")
    screen = machine.screenshot()
    for row, answer in enumerate(["Image saved in", "out of resources", "is not supported"]):
        user.press("f12")
        user.expect("Please select the USB flash drive")
        user.press(*["down"] * row, "ret")
        acknowledge(user, answer)
        user.expect("Load Optimized Defaults?")

    (name,) = good.names()
    picture = Image.open(io.BytesIO(good.read(name))).convert("RGB")
    assert picture.crop(STILL_PART).tobytes() == screen.crop(STILL_PART).tobytes()
    assert full.names() == []


def test_a_profile_brings_a_value_back_and_the_export_is_utf16(boot, disk):
    stick = disk({"BAD.CMO": bytes(700)}, scheme="mbr")
    machine = boot(Drive(stick.path, "usb"), variables=[WAIT_FOR_A_KEY])
    user = enter_setup(machine)

    def open_profiles():
        user.open_tab("Tool")
        user.open("Tarn User Profile")

    def leave():
        user.press("esc")
        acknowledge(user, "Do you want to exit Tarn User Profile?")

    user.open_tab("Boot")
    user.enter("POST Delay Time", "7")
    open_profiles()
    for key in "f2", "ctrl+f2":
        user.press(key)
        user.expect("a new file to the USB drive?")
        user.type("mine\n")
        acknowledge(user, "BIOS settings saved successfully!")
    leave()
    text = stick.read("mine_setting.txt")
    assert text.startswith(b"\xff\xfe")
    assert "\r\nPOST Delay Time [7]\r\n" in text.decode("utf-16")

    user.open_tab("Boot")
    user.enter("POST Delay Time", "8")
    open_profiles()
    for answer in "File has been damaged", "BIOS settings loaded successfully!":
        user.press("ret")
        acknowledge(user, "Do you want to load the BIOS settings?")
        acknowledge(user, answer)
        user.press("down")
    leave()
    user.save_and_reset()
    assert machine.nvram.get("Timeout") == bytes([7, 0])
