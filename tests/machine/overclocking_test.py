"""The two overclocking form drivers, each in the flash image in turn."""

import struct

import pytest
from image.files import File
from image.flash import FlashImage
from machine import qemu

from tests.machine.harness import BOARD_IMAGE, FIRMWARE
from tests.machine.setup_user import WAIT_FOR_A_KEY, enter_setup

PPT_AND_TDC_LIMITS = 148

CALLS = {
    "OcFormsItem": ["item 27/1 = 72", "item 28/1 = 0", "commit"],
    "OcFormsToken": [
        "open",
        "mode 2",
        "u8 2 4CAD640C = 72",
        "boolean 2 8A109D3F = 0",
        "commit",
        "close",
    ],
}


def test_an_unsupported_processor_gets_no_variable(boot):
    machine = boot(cpu="qemu64", variables=[WAIT_FOR_A_KEY])
    machine.log.expect("signal PostWaitStart")
    assert machine.nvram.get("PYX_SETUP") is None


@pytest.mark.parametrize("driver", CALLS)
def test_saved_settings_reach_the_processor_makers_firmware(boot, tmp_path, driver):
    flash = FlashImage(BOARD_IMAGE.read_bytes())
    flash.add(File.parse((FIRMWARE / "board" / f"{driver}OnBoard.ffs").read_bytes()))
    image = tmp_path / "image.fd"
    image.write_bytes(bytes(flash))

    machine = boot(image=image, cpu=qemu.OVERCLOCKABLE_CPU, variables=[WAIT_FOR_A_KEY])
    user = enter_setup(machine)
    assert len(machine.nvram.get("PYX_SETUP")) == 433
    user.open_tab("Advanced")
    for row in ("OLM Overclocking", "Accept", "ECO Mode"):
        user.open(row)
    user.go_to("Disable")
    user.press("ret", "down", "ret")
    user.expect("Eco-Mode (65W)")
    user.press("esc")
    user.open("SoC Voltage")
    user.press("down")
    user.type("1100\n")
    user.press("f10")
    user.expect("Save configuration and reset?")
    user.press("ret")
    for call in CALLS[driver]:
        machine.log.expect(f"overclocking: {call}")
    machine.wait_for_event("RESET")
    limits = struct.unpack_from("<II", machine.nvram.get("PYX_SETUP"), PPT_AND_TDC_LIMITS)
    assert limits == (87, 60)
