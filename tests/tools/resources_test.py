"""The generators of strings, fonts and pictures."""

import io
import os
from pathlib import Path

import pytest
from fontTools.ttLib import TTFont
from PIL import Image

from resources import fonts, output, pictures, strings

ROOT = Path(__file__).resolve().parents[2]
FULL_FONT = Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
ICONS = Path("/usr/share/bootstrap-icons/svg")


def write_strings(folder, english="", others="", german=None):
    for language in strings.LANGUAGES:
        text = f'LanguageName = "x"\n{german if language == "de-DE" and german else others}'
        if language == strings.ENGLISH:
            text = f'LanguageName 1 = "English"\n{english}'
        (folder / f"{language}.strings").write_text(text)


def test_a_string_package_skips_unused_ids():
    package = strings.string_package("en-US", {4: "é", 1: "A"})
    assert package[:12] == bytes([len(package), 0, 0, 4, 52, 0, 0, 0, 52, 0, 0, 0])
    assert package[44:] == b"\1\0en-US\0" b"\x14A\0\0\0" b"\x21\2\0" b"\x14\xe9\0\0\0" b"\0"


@pytest.mark.parametrize(
    "english, others, german, complaint",
    [
        ('A 2 = "a"', 'A = "a"', "# nothing", "A has no de-DE translation"),
        ('A 2 = "a"\nB 2 = "b"', 'A = "a"\nB = "b"', None, "id 2 already belongs to A"),
        ('A 2 = "%s: %d"', 'A = "%s: %d"', 'A = "%d: %s"', "de-DE.strings:2: A formats"),
        ("", "", 'A = "a"', "A is not in en-US"),
        (r'A 2 = "\q"', 'A = "a"', None, "unknown escape"),
        ('A 2 = "😀"', 'A = "a"', None, "does not fit"),
    ],
)
def test_mistakes_in_strings_fail_the_build(tmp_path, english, others, german, complaint):
    write_strings(tmp_path, english, others, german)
    with pytest.raises(output.SourceError, match=complaint):
        strings.read_string_set(tmp_path)


def test_only_a_changed_constant_makes_includers_stale(tmp_path):
    header = tmp_path / "ids.h"
    output.write_constants_header(header, "A = 1\n")
    os.utime(header, (0, 0))
    output.write_constants_header(header, "A = 1\nB = 2\n")
    assert header.read_text() == "A = 1\nB = 2\n" and header.stat().st_mtime == 0
    output.write_constants_header(header, "A = 3\nB = 2\n")
    assert header.stat().st_mtime > 0


def test_the_font_keeps_what_the_strings_use_and_refuses_what_it_lacks(tmp_path):
    write_strings(tmp_path, 'A 2 = "a"', 'A = "語한я"')
    font = TTFont(io.BytesIO(fonts.cut(FULL_FONT, set(), fonts.characters_in_use([tmp_path]))))
    assert set(map(chr, font.getBestCmap())) == set("Englishax語한я")

    write_strings(tmp_path, 'A 2 = "a"', 'A = "a"', german='A = "ก"')
    with pytest.raises(output.SourceError, match=r"de-DE.strings: A: .* U\+0E01"):
        fonts.cut(FULL_FONT, set(), fonts.characters_in_use([tmp_path]))


def test_small_pictures_keep_their_alpha_in_a_bmp_and_larger_ones_stay_png(tmp_path):
    manifest, theme = tmp_path / "pictures.txt", ROOT / "src/gui/widgets/theme.h"
    manifest.write_text("Dot 7 64x128 icon:circle-fill Accent\nLarge 8 64x129 icon:circle-fill\n")
    small, large = pictures.render_all(pictures.read_manifest(manifest, ICONS, theme), tmp_path)
    assert Image.open(io.BytesIO(large)).format == "PNG"
    image = Image.open(io.BytesIO(small))
    assert (image.format, image.mode, image.size) == ("BMP", "RGBA", (64, 128))
    assert image.getpixel((32, 64)) == (0x1C, 0xEC, 0xFE, 0xFF) and image.getpixel((0, 0))[3] == 0
    # The colours stay as the PNG has them, at the edges too, where the alpha lies between.
    converted = Image.open(io.BytesIO(pictures.png_to_bmp_with_alpha(large)))
    assert converted.tobytes() == Image.open(io.BytesIO(large)).convert("RGBA").tobytes()


def test_pictures_are_tinted_and_their_keys_are_unique(tmp_path):
    manifest, theme = tmp_path / "pictures.txt", ROOT / "src/gui/widgets/theme.h"
    manifest.write_text("Dot 7 9x9 icon:circle-fill Accent format=bmp\n")
    [data] = pictures.render_all(pictures.read_manifest(manifest, ICONS, theme), tmp_path)
    image = Image.open(io.BytesIO(data))
    assert (image.format, image.size) == ("BMP", (9, 9))
    assert (image.getpixel((4, 4)), image.getpixel((0, 0))) == ((0x1C, 0xEC, 0xFE), (0, 0, 0))

    manifest.write_text("Dot 7 9x9 icon:circle-fill\nRing 7 9x9 icon:circle\n")
    with pytest.raises(output.SourceError, match="7 is already used"):
        pictures.read_manifest(manifest, ICONS, theme)
