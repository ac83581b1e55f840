"""The setup engine on forms that we did not write."""

import re

from tests.machine.setup_user import WAIT_FOR_A_KEY, enter_setup

# This driver declares a store "MainFormState" and answers only to the name "PlatformConfig".
UNREADABLE = "OVMF Platform Configuration"


def test_the_one_form_browser_parses_loads_and_evaluates_every_form_set(boot):
    machine = boot(drivers=["form_survey"], network="user")
    machine.log.expect("survey: done")
    log = machine.log.text

    assert "start without a section: EFI_NOT_FOUND" in log
    assert "browsers=1 managers=1 handshakes=1" in log
    assert "parse EFI_SUCCESS" in log
    assert "user defaults EFI_SUCCESS" in log

    form_sets = {
        title: {name: int(count) for name, count in re.findall(r"(\w+)=(\d+)", counts)}
        for title, counts in re.findall(r"survey: '(.*)' (.*)", log)
    }
    for title, found in form_sets.items():
        assert found["pages"] > 0 and found["controls"] > 0, title
        assert found["unloaded"] == 0 or title == UNREADABLE, title

    for title in ("iSCSI", "Secure Boot", "Tls Auth", "VLAN", "IPv4 Network", "OVMF Platform"):
        assert f"{title} Configuration" in form_sets
    # The address fields appear only once the interface is set to be configured.
    assert form_sets["IPv4 Network Configuration"]["hidden"] == 5
    assert form_sets["Secure Boot Configuration"]["grayed"] > 0


def test_a_driver_that_asks_for_its_store_unnamed_gets_the_one_being_read_saved_or_called(boot):
    machine = boot(drivers=["browser_callback"], variables=[WAIT_FOR_A_KEY])
    machine.log.expect("browser callback driver ready")
    user = enter_setup(machine)
    user.save_and_reset()

    answers = re.findall(r"browser during (\w+): (\S+) ?(.*)", machine.log.text)
    answered = {during for during, status, text in answers if text}
    assert answered >= {"ExtractConfig", "RouteConfig", "Callback"}, answers
    for during, status, text in answers:
        assert status == "EFI_SUCCESS", (during, status)
        assert not text or re.match(r"OFFSET=0+&WIDTH=0*4&VALUE=", text, re.I), (during, text)
