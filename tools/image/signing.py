"""Signing with Debian's test key, which OVMF's Secure Boot variables trust. The key is public."""

import subprocess
import tempfile
from pathlib import Path

TEST_KEY = "/usr/share/ovmf/PkKek-1-snakeoil"
_PASS_PHRASE = "snakeoil"


def signed(program):
    """The bytes of the PE file at the path `program`, with an Authenticode signature."""
    with tempfile.TemporaryDirectory() as folder:
        key, output = Path(folder, "key.pem"), Path(folder, "signed.efi")
        for command in (
            ["openssl", "rsa", "-in", f"{TEST_KEY}.key", "-passin", f"pass:{_PASS_PHRASE}", "-out", key],
            ["sbsign", "--key", key, "--cert", f"{TEST_KEY}.pem", "--output", output, program],
        ):
            result = subprocess.run(command, capture_output=True, text=True, check=False)
            if result.returncode != 0:
                raise ValueError(f"cannot sign {program}: {result.stderr.strip()}")
        return output.read_bytes()
