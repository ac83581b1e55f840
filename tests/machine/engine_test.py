"""The setup engine on forms that we did not write."""

import re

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
