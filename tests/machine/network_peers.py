"""Real servers for the internet update, in a network namespace that no packet can leave.

    machine --- tap0: dnsmasq and nginx
    machine --- concentrator (a second guest, with pppoe-server and pppd) --- tap0
"""

import os
import re
import struct
import subprocess
import time
from pathlib import Path

from machine.linux_disk import cpio_archive
from machine.remote import TIMEOUT, Machine

from tests.machine.harness import FIRMWARE

SERVER = "192.0.2.1"
# The firmware's fallback name server, a public one: here it is this namespace.
FALLBACK_DNS_SERVER = "9.9.9.9"
UPDATE_HOST = "private.update.example.com"
ACCOUNT, PASSWORD = "subscriber", "hushhush42"

TAP = "tap,ifname=tap0,script=no,downscript=no"
SUBSCRIBER_LINE = "socket,udp=127.0.0.1:7001,localaddr=127.0.0.1:7002"
_CONCENTRATOR_LINE = "socket,udp=127.0.0.1:7002,localaddr=127.0.0.1:7001"

_NGINX_CONFIGURATION = """
daemon off; master_process off; user root; pid {folder}/nginx.pid;
events {{}}
http {{
    access_log {folder}/access.log;
    client_body_temp_path {folder}; proxy_temp_path {folder}; fastcgi_temp_path {folder};
    uwsgi_temp_path {folder}; scgi_temp_path {folder};
    keepalive_timeout {keepalive};
    limit_rate 400k;  # Leaves the time to read the progress box.
    server {{ listen 80; root {folder}/www; }}
}}
"""


def _wait_for(condition, what):
    deadline = time.monotonic() + TIMEOUT
    while not condition():
        if time.monotonic() > deadline:
            raise TimeoutError(f"gave up waiting for {what}")
        time.sleep(0.02)


def _linux_folder():
    cache = (FIRMWARE / "CMakeCache.txt").read_text()
    return Path(re.search(r"^DOWNLOAD_DIR:PATH=(.*)", cache, re.MULTILINE)[1]) / "linux"


def _concentrator_files():
    linux = _linux_folder()
    paths = {path.name: path for path in [linux / "busybox", *linux.glob("*.ko")]}
    paths["init"] = Path(__file__).with_name("concentrator_init.sh")
    for program in ("/usr/sbin/pppd", "/usr/sbin/pppoe", "/usr/sbin/pppoe-server"):
        libraries = re.findall(r"(/\S+) \(", subprocess.check_output(["ldd", program], text=True))
        paths |= {path[1:]: Path(path) for path in [program, *libraries]}
    files = {name: path.read_bytes() for name, path in paths.items()}
    secret = f"{ACCOUNT} * {PASSWORD} *\n".encode()
    return files | {"etc/ppp/pap-secrets": secret, "etc/ppp/chap-secrets": secret}


def captured_frames(path):
    """The frames in a file of QEMU's filter-dump."""
    data, position = Path(path).read_bytes(), 24
    while position + 16 <= len(data):
        (size,) = struct.unpack_from("<I", data, position + 8)
        yield data[position + 16 : position + 16 + size]
        position += 16 + size


class Network:
    """The namespace with its web server. `launcher` runs a command inside it."""

    def __init__(self, folder, keepalive=600):
        """With `keepalive` 0 the web server closes the connection after each answer."""
        self._folder = folder
        self._dnsmasq = None
        self._concentrator = None
        # The namespace lasts until this process reads the end of its input.
        self._holder = subprocess.Popen(
            ["unshare", "--map-root-user", "--net", "sh", "-c", "echo; read -r _"],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
        )
        assert self._holder.stdout.readline(), "cannot make a network namespace"
        self.launcher = ["nsenter", f"--target={self._holder.pid}", "--user", "--net"]
        self.launcher += ["--preserve-credentials", "env", f"PATH={os.environ['PATH']}:/usr/sbin"]
        for command in (
            "link set lo up",
            "tuntap add tap0 mode tap",
            f"address add {SERVER}/24 dev tap0",
            f"address add {FALLBACK_DNS_SERVER}/32 dev tap0",
            "link set tap0 up",
            "route add 198.51.100.0/24 via 192.0.2.2",
        ):
            subprocess.check_call([*self.launcher, "ip", *command.split()])

        configuration = folder / "nginx.conf"
        configuration.write_text(_NGINX_CONFIGURATION.format(folder=folder, keepalive=keepalive))
        self._nginx = self._start("nginx", "-e", "stderr", "-c", configuration)
        _wait_for((folder / "nginx.pid").exists, "nginx")

    def close(self):
        if self._concentrator:
            print(self._concentrator.terminal.text)  # For the report of a failed test.
            self._concentrator.power_off()
        for process in filter(None, (self._dnsmasq, self._nginx, self._holder)):
            process.kill()
            process.wait()

    def publish(self, path, content):
        file = self._folder / "www" / path.lstrip("/")
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(content)

    def start_dnsmasq(self, knows_update_host=True):
        """Starts the DHCP and DNS server, in place of the one that runs."""
        if self._dnsmasq:
            self._dnsmasq.kill()
            self._dnsmasq.wait()
        log = self._folder / "dnsmasq.log"
        log.write_text("")
        options = "--no-daemon --conf-file=/dev/null --no-resolv --no-hosts --local=/example.com/"
        options += " --dhcp-range=192.0.2.100,192.0.2.199 --leasefile-ro --no-ping"
        options += f" --host-record={UPDATE_HOST},{SERVER}" * knows_update_host
        self._dnsmasq = self._start("dnsmasq", *options.split(), f"--log-facility={log}")
        _wait_for(lambda: "started" in log.read_text(), "dnsmasq")

    def start_concentrator(self):
        """Boots the second guest. It stays silent on the line until it is told to `serve`."""
        initrd = self._folder / "concentrator.img"
        initrd.write_bytes(cpio_archive(_concentrator_files()))
        command = [*self.launcher, "qemu-system-x86_64", "-nodefaults", "-accel", "tcg"]
        command += ["-m", "256", "-kernel", _linux_folder() / "vmlinuz", "-initrd", initrd]
        command += ["-append", "console=ttyS0 quiet mitigations=off cryptomgr.notests"]
        for name, backend in (("line", _CONCENTRATOR_LINE), ("servers", TAP)):
            mac = f"52:54:00:ac:00:{len(name):02}"
            command += ["-netdev", f"{backend},id={name}"]
            command += ["-device", f"e1000,netdev={name},mac={mac},romfile="]
        self._concentrator = Machine(command, self._folder, flash=None, nvram=self._folder)

    def serve(self, authentication):
        """Has the concentrator demand "pap" or "chap" of the next session."""
        terminal = self._concentrator.terminal
        self._concentrator.wait_for(lambda: "concentrator: idle" in terminal.text, "its boot")
        terminal.send(f"serve {authentication}\n")
        terminal.expect(f"concentrator: serving {authentication}")
        return terminal

    def _start(self, *command):
        return subprocess.Popen([*self.launcher, *command])
