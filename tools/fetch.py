"""Fetches library sources and the demonstration kernel from the machine's own Debian mirrors.

apt runs with a private source list and state folder, so this needs no root and changes nothing
outside the download folder. apt checks the archive's signatures.
"""

import argparse
import fcntl
import functools
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

DEBIAN_KEYRING = "/usr/share/keyrings/debian-archive-keyring.gpg"


def output_of(*command, cwd=None):
    return subprocess.check_output(command, cwd=cwd, text=True)


def debian_mirrors():
    """The (address, suite) pairs of the Debian archives that this machine installs from."""
    listing = output_of(
        "apt-get", "indextargets", "--no-release-info",
        "--format", "$(REPO_URI) $(RELEASE) $(COMPONENT)",
    )  # fmt: skip
    rows = (line.split() for line in listing.splitlines())
    return sorted({(r[0], r[1]) for r in rows if r[1].startswith("bookworm") and r[2] == "main"})


class PrivateApt:
    """apt with its own lists, which also hold source packages."""

    def __init__(self, folder):
        mirrors = debian_mirrors()
        if not mirrors:
            sys.exit("fetch: apt is not set up with a Debian 12 mirror")
        for name in ("lists/partial", "cache/archives/partial", "parts"):
            (folder / name).mkdir(parents=True, exist_ok=True)
        (folder / "sources.list").write_text(
            "".join(
                f"{kind} [signed-by={DEBIAN_KEYRING}] {address} {suite} main\n"
                for address, suite in mirrors
                for kind in ("deb", "deb-src")
            )
        )
        settings = {
            "Dir::Etc::SourceList": folder / "sources.list",
            "Dir::Etc::SourceParts": folder / "parts",
            "Dir::State::Lists": folder / "lists",
            "Dir::Cache": folder / "cache",
            "Acquire::Languages": "none",
        }
        self.options = [f"-o{key}={value}" for key, value in settings.items()]
        if not self.get("update"):
            sys.exit(f"fetch: cannot read the package lists:\n{self.last_error}")

    def get(self, *arguments, cwd=None):
        command = ["apt-get", "-qq", *self.options, *arguments]
        result = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
        self.last_error = result.stderr
        return result.returncode == 0

    def field(self, query, package, name):
        """A field of each offered version of a package."""
        lines = output_of("apt-cache", *self.options, query, package).splitlines()
        return [line.split(": ", 1)[1] for line in lines if line.startswith(name + ": ")]


def newest_first(versions):
    def compare(a, b):
        return -1 if subprocess.call(["dpkg", "--compare-versions", a, "gt", b]) == 0 else 1

    return sorted(set(versions), key=functools.cmp_to_key(compare))


def fetch_source(apt, package, work):
    """Unpacks a source package in `work` and returns its folder.

    A mirror does not always serve every file of every version that it lists. The newest complete
    version is best, since it carries Debian's patches; the bare upstream tarball comes last.
    """
    versions = newest_first(apt.field("showsrc", package, "Version"))
    for extra in ([], ["--tar-only"]):
        for version in versions:
            attempt = Path(tempfile.mkdtemp(dir=work))
            complete = apt.get("source", *extra, f"{package}={version}", cwd=attempt)
            if extra:
                for tarball in attempt.glob("*.orig.tar.?z"):
                    complete = subprocess.call(["tar", "xf", tarball], cwd=attempt) == 0
            trees = [path for path in attempt.iterdir() if path.is_dir()]
            if complete and trees:
                print(f"fetched {package} {version}{' (upstream only)' if extra else ''}")
                return trees[0]
    sys.exit(f"fetch: cannot get the source of {package}:\n{apt.last_error}")


# All but the first are for the tests' PPPoE concentrator.
KERNEL_MODULES = "efivarfs", "e1000", "slhc", "ppp_generic", "ppp_async"


def fetch_linux(apt, work):
    """Takes Debian's kernel and busybox out of their packages and returns the folder of both."""
    kernels = [depends.split()[0] for depends in apt.field("show", "linux-image-amd64", "Depends")]
    have_kernel = any(apt.get("download", kernel, cwd=work) for kernel in kernels)
    if not have_kernel or not apt.get("download", "busybox-static", cwd=work):
        sys.exit(f"fetch: cannot get the kernel and busybox:\n{apt.last_error}")
    for package in work.glob("*.deb"):
        subprocess.check_call(["dpkg-deb", "-x", package, work / "root"])
    linux = work / "linux"
    linux.mkdir()
    wanted = {"vmlinuz": "boot/vmlinuz-*", "busybox": "bin/busybox"}
    wanted |= {f"{module}.ko": f"{module}.ko" for module in KERNEL_MODULES}
    for name, pattern in wanted.items():
        shutil.move(next((work / "root").rglob(pattern)), linux / name)
    print("fetched the kernel and busybox")
    return linux


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path, help="each name becomes a folder in this one")
    parser.add_argument("names", nargs="+", help="source packages, or 'linux'")
    arguments = parser.parse_args()

    folder = arguments.folder.resolve()
    folder.mkdir(parents=True, exist_ok=True)
    with open(folder / "lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        missing = [name for name in arguments.names if not (folder / name).exists()]
        if not missing:
            return
        apt = PrivateApt(folder / "apt")
        for name in missing:
            with tempfile.TemporaryDirectory(dir=folder) as temporary:
                work = Path(temporary)
                tree = fetch_linux(apt, work) if name == "linux" else fetch_source(apt, name, work)
                tree.rename(folder / name)


if __name__ == "__main__":
    main()
