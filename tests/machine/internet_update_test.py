"""The BIOS update over the internet, against real DHCP, DNS, web and PPPoE servers."""

import io
import random
import re
import zipfile

import pytest
from machine.nvram import Variable
from machine.qemu import Drive

from tests.machine import network_peers
from tests.machine.harness import FIRMWARE
from tests.machine.network_peers import ACCOUNT, PASSWORD, SUBSCRIBER_LINE, TAP, Network
from tests.machine.setup_user import SetupUser

INDEX = "/pub/TARN/mb/idx/SK9/private/CREST-X310M-K.idx"
OPEN_UPDATE_PAGE = Variable("EnterQivUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7", b"\1", 3)
STACK_OFF = Variable("NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2", bytes(8), 3)
DHCP, PPPOE, FIXED_IP = range(3)
NOT_A_BIOS = random.Random(1).randbytes(200_000)


@pytest.fixture
def network(tmp_path):
    (tmp_path / "peers").mkdir()
    made = Network(tmp_path / "peers")
    yield made
    made.close()


def index_of(*versions):
    entry = "<version> {0}\r\n<release-date> 5/11/2019\r\n<path> \\pub\\bios-{0}.zip\r\n"
    return "".join(map(entry.format, versions)).encode()


def archive(name, content):
    file = io.BytesIO()
    with zipfile.ZipFile(file, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as writer:
        writer.writestr(name, content)
    return file.getvalue()


class Updater(SetupUser):
    def choose_internet(self):
        self.expect("Please select the BIOS update method.")
        self.press("right", "ret", "ret")

    def connect(self, kind):
        self.expect("Please select the Internet connection type.")
        self.press(*["right"] * kind, "ret", "ret")

    def dial(self, password, account=""):
        self.connect(PPPOE)
        self.expect("Please enter your PPPoE account and password")
        self.type(f"{account}\n{password}\n\n")

    def confirm(self, text):
        self.expect(text)
        self.press("ret")

    def retry_after(self, message):
        """Closes a message, and opens the internet update again."""
        self.confirm(message)
        self.press("ret")


def test_by_dhcp_the_newest_image_is_downloaded_copied_and_flashed(boot, disk, network):
    (update,) = FIRMWARE.glob("*-1805.CAP")
    network.publish(INDEX, index_of(1805, 1701))
    network.publish("/pub/bios-1805.zip", archive(update.name, update.read_bytes()))
    stick = disk()
    machine = boot(
        Drive(stick.path, "usb"),
        variables=[OPEN_UPDATE_PAGE, STACK_OFF],
        network=TAP,
        launcher=network.launcher,
    )
    user = Updater(machine)
    user.choose_internet()
    user.confirm("system automatically")
    machine.wait_for_event("RESET")

    user.choose_internet()
    user.connect(DHCP)
    machine.log.expect("Cable_Init timeout fail")
    network.start_dnsmasq()
    user.retry_after("Connection Failed.")
    user.connect(DHCP)
    user.expect("bios-1805.zip")
    user.press("ret")
    user.expect("Downloading file from the internet...")
    user.expect("Download successfully!")
    assert stick.read(update.name) == update.read_bytes()

    user.press("ret")
    machine.wait_for_event("RESET")
    assert update.read_bytes().endswith(machine.flash.read_bytes())


def test_a_server_that_closes_after_each_answer_serves_another_driver_and_the_image(
    boot, disk, tmp_path
):
    (update,) = FIRMWARE.glob("*-1805.CAP")
    (tmp_path / "peers").mkdir()
    network = Network(tmp_path / "peers", keepalive=0)
    try:
        network.start_dnsmasq()
        network.publish(INDEX, index_of(1805))
        network.publish("/pub/bios-1805.zip", archive(update.name, update.read_bytes()))
        stick = disk()
        machine = boot(
            Drive(stick.path, "usb"),
            variables=[OPEN_UPDATE_PAGE],
            network=TAP,
            launcher=network.launcher,
            drivers=["network_records"],
        )
        user = Updater(machine)
        user.choose_internet()
        user.connect(DHCP)
        user.expect("bios-1805.zip")
        seen = "records: 1 entries, newest 1805, \\pub|bios-1805.zip, dated 5/11/19"
        machine.log.expect(re.escape(seen + ", same context 1, port 80"))
        user.press("ret")
        user.expect("Download successfully!")
        machine.log.expect("HTTP Reconnect")
        assert stick.read(update.name) == update.read_bytes()
    finally:
        network.close()


def test_by_fixed_address_each_failure_is_named_and_a_retry_works(boot, disk, network):
    network.start_dnsmasq(knows_update_host=False)
    stick = disk({"EFI/BOOT/README": b"kept"})
    machine = boot(
        Drive(stick.path, "usb"),
        variables=[OPEN_UPDATE_PAGE],
        network=TAP,
        launcher=network.launcher,
    )
    user = Updater(machine)
    user.choose_internet()

    def connect(octets="\n" * 16):
        user.connect(FIXED_IP)
        user.expect("Please enter the following addresses:")
        user.type(octets + "\n")

    connect("192.0.2.7.255.255.255.0.192.0.2.1.192.0.2.1.".replace(".", "\n"))
    user.retry_after("Connection Failed.")
    network.start_dnsmasq()
    connect()
    user.retry_after("File not found!")

    network.publish(INDEX, index_of(1804))
    connect()
    user.confirm("BIOS version is already up to date!")

    good = archive("\\EFI\\BOOT\\BOOTX64.EFI", NOT_A_BIOS)
    network.publish(INDEX, index_of(1805))
    network.publish("/pub/bios-1805.zip", good[:14] + bytes(4) + good[18:])
    user.press("ret")
    user.confirm("Latest BIOS file:")
    machine.log.expect("Check CRC32 error")
    user.retry_after("File not found!")

    network.publish("/pub/bios-1805.zip", good)
    connect()
    user.confirm("Latest BIOS file:")
    user.expect("Selected file is not a UEFI BIOS!")
    assert stick.read("BOOTX64.EFI") == NOT_A_BIOS
    assert not any("EFI/BOOT/BOOTX64" in name for name in stick.names())


def test_by_pppoe_everything_travels_inside_the_session(boot, network, tmp_path):
    network.start_concentrator()
    network.start_dnsmasq()
    network.publish(INDEX, index_of(1805))
    capture = tmp_path / "line.pcap"
    machine = boot(
        variables=[OPEN_UPDATE_PAGE],
        network=SUBSCRIBER_LINE,
        launcher=network.launcher,
        extra=["-object", f"filter-dump,id=capture,netdev=net,file={capture}"],
    )
    user = Updater(machine)
    user.choose_internet()
    user.dial(PASSWORD, ACCOUNT)
    machine.log.expect("Discovery fail")
    user.retry_after("Connection Failed.")

    for authentication in ("pap", "chap"):
        concentrator = network.serve(authentication)
        user.dial("wrong")
        machine.log.expect(f"{authentication.upper()}_FAIL")
        user.retry_after("Connection Failed.")

        network.publish("/pub/bios-1805.zip", archive("A.CAP", NOT_A_BIOS))
        user.dial(PASSWORD)
        concentrator.expect("remote IP address")
        user.confirm("Latest BIOS file:")
        user.confirm("Selected file is not a UEFI BIOS!")

        # A missing file makes the machine hang up.
        network.publish(INDEX, index_of(1806))
        user.press("ret")
        user.confirm("Latest BIOS file:")
        user.retry_after("File not found!")
        network.publish(INDEX, index_of(1805))

    # This pppd stops at its options, and pppoe-server then ends the session that it has granted.
    network.serve("nonsense")
    user.dial(PASSWORD)
    machine.log.expect("PPPOEReceivePADT")
    user.expect("Connection Failed.")

    machine.power_off()
    frames = list(network_peers.captured_frames(capture))
    for marker in (b"\7private\6update", b"GET /pub/bios-1805.zip"):
        assert {frame[12:14] for frame in frames if marker in frame} == {b"\x88\x64"}
    assert not {frame[12:14] for frame in frames} & {b"\x08\x00", b"\x08\x06"}
    assert PASSWORD not in machine.log.text
    assert PASSWORD[:4].encode().hex(" ") not in machine.log.text.lower()
