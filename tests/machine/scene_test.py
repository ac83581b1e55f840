"""The graphical core on the real firmware."""

from machine.disks import DEFAULT_LOADER

from tests.machine.harness import application, post_timeout

SPINNER = (840, 570, 940, 670)
OVERLAP = (780, 240, 812, 272)  # Where all three translucent cards and a caption meet.
COLOURED_TEXT = (56, 430, 320, 460)


def test_the_scene_animates_and_the_pointer_leaves_no_trace(boot, disk):
    machine = boot(disk({DEFAULT_LOADER: application("scene")}), variables=[post_timeout(0)])
    machine.log.expect("scene shown")
    first = machine.screenshot()

    def wait_until(box, same, what):
        def reached(screen):
            return (screen.crop(box).tobytes() == first.crop(box).tobytes()) == same

        machine.wait_for_screen(reached, what)

    colours = first.crop(COLOURED_TEXT).getdata()
    assert any(red > 200 and green < 40 for red, green, _ in colours)
    assert any(red < 40 and green > 200 for red, green, _ in colours)

    wait_until(SPINNER, False, "the animation")
    machine.move(*OVERLAP[:2])
    wait_until(OVERLAP, False, "the pointer")
    machine.move(900, 450)
    wait_until(OVERLAP, True, "the pixels under the pointer")
