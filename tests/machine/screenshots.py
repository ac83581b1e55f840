"""Takes the pictures in docs/screenshots/ from the running image. `make screenshots` runs it."""

from tests.machine.harness import ROOT, linux_drive, post_timeout

PICTURES = ROOT / "docs" / "screenshots"
WAIT_FOR_A_KEY = 0xFFFF


def save(machine, name):
    PICTURES.mkdir(exist_ok=True)
    machine.screenshot().save(PICTURES / f"{name}.png", optimize=True)


def test_post(boot):
    machine = boot(linux_drive(), variables=[post_timeout(WAIT_FOR_A_KEY)])
    machine.log.expect("signal PostWaitStart")
    save(machine, "post")
