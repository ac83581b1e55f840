"""Packs UEFI drivers as firmware files, those into a flash image, and that into an update file."""

import argparse
from pathlib import Path

from image.files import File, driver_file, raw_file
from image.flash import OVMF_CODE, FlashImage
from image.signing import signed
from image.update import flash_driver_file, update_file


def pack_driver(arguments):
    sections = [(name, Path(path).read_bytes()) for name, path in arguments.section]
    image = arguments.image.read_bytes()
    return driver_file(arguments.guid, arguments.title, image, arguments.depends, sections)


def pack_flash(arguments):
    flash = FlashImage(Path(OVMF_CODE).read_bytes())
    flash.strip_front_end()
    flash.strip_tpm()
    for path in sorted(arguments.raw_files.glob("*.raw")):
        flash.add(raw_file(path.stem, path.read_bytes()))
    for path in arguments.files:
        flash.add(File.parse(path.read_bytes()))
    return flash


def pack_update(arguments):
    driver = signed(arguments.driver) if arguments.sign else arguments.driver.read_bytes()
    identity = arguments.model, arguments.version, arguments.date
    return update_file(arguments.flash.read_bytes(), flash_driver_file(driver), *identity)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path)
    commands = parser.add_subparsers(required=True)

    driver = commands.add_parser("driver", help="make a .ffs file of a .efi file")
    driver.add_argument("image", type=Path)
    driver.add_argument("--guid", required=True, help="the file's name")
    driver.add_argument("--title", required=True, help="the text of its user-interface section")
    driver.add_argument("--depends", nargs="*", default=[], metavar="PROTOCOL")
    driver.add_argument("--section", nargs=2, action="append", default=[], metavar=("GUID", "FILE"))
    driver.set_defaults(pack=pack_driver)

    flash = commands.add_parser("flash", help="make a flash image of OVMF and .ffs files")
    flash.add_argument("files", nargs="+", type=Path)
    flash.add_argument("--raw-files", type=Path, required=True, help="a folder of <GUID>.raw files")
    flash.set_defaults(pack=pack_flash)

    update = commands.add_parser("update", help="make a .CAP file of a flash image")
    update.add_argument("flash", type=Path)
    update.add_argument("--driver", type=Path, required=True, help="the flash driver's .efi file")
    update.add_argument("--sign", action="store_true", help="sign it with Debian's test key")
    update.add_argument("--model", required=True)
    update.add_argument("--version", required=True, help="four digits")
    update.add_argument("--date", required=True, help="MM/DD/YYYY")
    update.set_defaults(pack=pack_update)

    arguments = parser.parse_args()
    try:
        arguments.output.write_bytes(bytes(arguments.pack(arguments)))
    except (OSError, ValueError) as error:
        parser.exit(1, f"pack: {error}\n")


if __name__ == "__main__":
    main()
