"""The size of the setup browser as it ships."""

from tests.machine.harness import FIRMWARE

AIM_BYTES = 2.2e6


def test_size_of_the_setup_browser():
    size = (FIRMWARE / "SetupBrowser.efi").stat().st_size
    print(f"\nSetupBrowser.efi: {size / 1e6:.2f} MB, aim {AIM_BYTES / 1e6:.1f} MB")
