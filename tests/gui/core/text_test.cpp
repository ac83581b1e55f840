/*
 * Checks how text is measured, cut into lines, coloured, aligned and drawn. Many tests go through
 * the fixture's one text widget: Show sets its text, lets the screen settle and scans the view's
 * surface for the box around the ink, so that positions are judged by what was drawn. Others call
 * the measuring functions, TextLayout or Canvas directly. Widths mostly come from MeasureText and
 * not from fixed numbers, so that the cases hold for the font in use. The fixture is built anew
 * for each test, so settings on the widget do not carry over.
 */
#include "gui/core/text.h"

#include <vector>

#include "generated/firmware_files.h"
#include "gui/core/canvas.h"
#include "gui/core/compositing/surface.h"
#include "gui/core/text/font_table.h"
#include "gui/core/text/typeface.h"
#include "sandbox/firmware_volume.h"
#include "tests/gui/core/probe.h"
#include "tests/support/gui_fixture.h"
#include "uefi/text.h"

namespace gui {
namespace {

// The caret and sizing tests compare widths measured in this font with what the widget draws at
// its default size, so the two have to agree.
constexpr Font kFont = {18};

class Text : public test::GuiFixture {
 protected:
  Text() {
    view_->SetTextColour(kWhite);
    view_->SetSize(200, 100);
  }

  /// Shows `text`, and returns the box around the pixels of `color`, or around all of them.
  Rect Show(std::u16string_view text, std::optional<Color> color = std::nullopt) {
    text_->SetText(text);
    // Tests change plain fields such as inset_y and then show the same text again, so the repaint
    // is asked for here and not left to SetText.
    view_->Invalidate();
    Settle();
    // Without a surface the loops do not run and the box stays empty, which a test can read as
    // "nothing was drawn".
    const Bitmap* bitmap = view_->GetSurface() ? view_->GetSurface()->GetBitmap() : nullptr;
    Rect ink;
    for (int y = 0; bitmap && y < bitmap->Height(); ++y) {
      for (int x = 0; x < bitmap->Width(); ++x) {
        const Pixel pixel = bitmap->Row(y)[x];
        // A given colour has to match exactly, so the blended pixels at the edges of letters do
        // not count. Without one, any pixel that is not zero does, however faint.
        if (color ? pixel == *color : pixel != 0) ink = ink.United(Rect::FromSize(x, y, 1, 1));
      }
    }
    return ink;
  }

  Ref<CText> text_ = Make<CText>(Desktop());
  CView* view_ = text_->GetView();
};

TEST_F(Text, LinesAreCutAtWordsOrCharacters) {
  const int width = MeasureText(u"0000", kFont);
  // The count takes in the blanks or the line feed at the cut, so that the next line starts after
  // them: "00 000" gives 3, two digits and the blank, and "0000 \n 0" gives 6. A word wider than
  // the line, as in "0000000", is cut after the 4 characters that fit.
  const std::pair<std::u16string_view, size_t> cases[] = {
      {u"0000", 4},    {u"00 000", 3}, {u"0000   0", 7}, {u"0000 \n 0", 6},
      {u"0000000", 4}, {u"0\n0", 2},   {u"", 0},
  };
  for (const auto& [text, length] : cases) EXPECT_EQ(FitTextWords(text, kFont, width), length);
  // Not even one letter fits into one pixel, but one is taken all the same. A result of 0 would
  // keep a caller that cuts line after line from getting on.
  EXPECT_EQ(FitTextWords(u"WW", kFont, 1), 1u);
  // FitTextChars counts the character that crosses the limit: four zeros fill the width, and the
  // one pixel more is reached by the fifth.
  EXPECT_EQ(FitTextChars(u"0000000", kFont, width + 1), 5u);
}

TEST_F(Text, ChineseAndJapaneseAreCutBetweenCharactersButNotBeforeAClosingMark) {
  const int three = MeasureText(u"設定を", kFont);
  const std::pair<std::u16string_view, size_t> cases[] = {
      {u"設定を保存します", 3},
      {u"設定を。保存", 2},     // the stop goes down with the character that it closes
      {u"設定「保存」", 2},     // the bracket goes down with what it opens
      {u"設定をッ保存", 2},     // as does a small kana
      {u"保存 設定を保存", 3},  // a space is a break too
  };
  for (const auto& [text, length] : cases) {
    EXPECT_EQ(FitTextWords(text, kFont, three), length) << uefi::Narrow(text);
  }
  // Korean, like the languages written in Latin and Cyrillic letters, is cut at its spaces.
  EXPECT_EQ(FitTextWords(u"한국 한국어", kFont, MeasureText(u"한국 한국", kFont)), 3u);
  // Two letters of the second word would still fit, but the word goes down whole, which leaves two
  // letters and the blank.
  EXPECT_EQ(FitTextWords(u"ab cdefg", kFont, MeasureText(u"ab cd", kFont)), 3u);
}

TEST_F(Text, AdvancesAddUpWithoutRounding) {
  // Rounding every advance to whole pixels could be off by up to half a pixel a letter, or 50
  // pixels over these 100. A tolerance of 1 leaves room for rounding the sum once.
  EXPECT_NEAR(MeasureText(std::u16string(100, u'i'), kFont), 100 * MeasureTextExactly(u"i", kFont),
              1);
  // Wide enough for the letters to stay on one line, which the fixture's 200 pixels might not be.
  view_->SetWidth(1000);
  EXPECT_NEAR(Show(std::u16string(100, u'i')).right, text_->GetTextWidth(), 2);
}

TEST_F(Text, SurrogatesAreReadInPairsOrAlone) {
  const int missing_glyph = MeasureText(u"\U0001F600", kFont);
  // The pair is one character in two units, and a cut must not fall between them, so the smallest
  // step is 2. A lone half, below, counts as 1 and is measured like the replacement character
  // U+FFFD.
  EXPECT_EQ(FitTextChars(u"\U0001F600a", kFont, 1), 2u);
  for (const char16_t lone : {0xD83D, 0xDE00}) {
    // A buffer of exactly one unit with no terminator behind it, so that a memory checker can
    // notice a search for the second half past the end.
    const std::vector<char16_t> unterminated = {lone};
    EXPECT_EQ(MeasureText({unterminated.data(), 1}, kFont), MeasureText(u"\uFFFD", kFont));
    EXPECT_EQ(FitTextChars(std::u16string{lone, u'a'}, kFont, 1), 1u);
  }
  EXPECT_GT(missing_glyph, 0);
}

TEST_F(Text, AnEscapesColourIsItsSecondParameter) {
  text_->font_size = 40;
  // The colour is the number between the first two semicolons: 31 in "0;31;40" and 44 in ";44;",
  // while the unknown 99 gives black. A sequence with fewer than two semicolons leaves the view's
  // white, and so does one that starts with 00. The escape character may also be spelled out with
  // a backslash, as in the second case.
  const std::pair<std::u16string_view, Color> cases[] = {
      {u"\x1B[0;31;40mH", 0xFFFF0037}, {u"\\x1b[;44;mH", 0xFFFFFF10},
      {u"\x1B[;99;mH", kBlack},        {u"\x1B[31mH", kWhite},
      {u"\x1B[1;31mH", kWhite},        {u"\x1B[mH\x1B[m", kWhite},
      {u"\x1B[00;31;40mH", kWhite},    {u"\x1B[m\x1B[0;31;40mH", 0xFFFF0037},
  };
  const Rect plain = Show(u"H", kWhite);
  // The same box as for the plain letter also shows that the sequence itself is not drawn and
  // takes up no room.
  for (const auto& [text, color] : cases) EXPECT_EQ(Show(text, color), plain);
  // The colour lasts beyond a line feed: the box of its pixels spans both lines.
  EXPECT_GT(Show(u"\x1B[;42;mH\nH", 0xFFFF1010).Height(), 2 * plain.Height());
}

TEST_F(Text, IsAlignedInItsView) {
  const auto show = [this](Align align, std::u16string_view text) {
    text_->horizontal_alignment = text_->vertical_alignment = align;
    return Show(text);
  };
  for (const std::u16string_view text : {u"HH", u"HHHHHH\nHH", u"HHHHHHHHH HHHHHHHHH"}) {
    const Rect start = show(Align::Start, text);
    EXPECT_TRUE((Rect{0, 0, 3, 6}).Contains(start.left, start.top));
    const Rect center = show(Align::Center, text);
    EXPECT_NEAR(center.left, 200 - center.right, 2);
    EXPECT_NEAR(center.top, 100 - center.bottom, 1);
    const Rect end = show(Align::End, text);
    // Right and bottom lie one past the last pixel, so ink that touches the corner of the 200 by
    // 100 view gives 200 and 100. The box reaches to 201 and 101 to take that in.
    EXPECT_TRUE((Rect{197, 93, 201, 101}).Contains(end.right, end.bottom));
    EXPECT_EQ(end.Height(), start.Height());
  }
}

TEST_F(Text, ShowsEveryLineThatFitsUpToFifty) {
  text_->vertical_alignment = Align::Start;
  // The inset counts at the top and at the bottom: 100 - 2 * 28 leaves 44 pixels, two lines of 22,
  // so a third line has no room and changes nothing.
  text_->inset_y = 28;
  EXPECT_GT(Show(u"H\nH").Height(), 22);
  EXPECT_EQ(Show(u"H\nH\nH"), Show(u"H\nH"));

  text_->inset_y = 0;
  view_->SetAutoHeight(true);
  text_->SetText(std::u16string(60, u'\n'));
  // 60 line feeds make 61 lines, but the height grows for 50 of them only: 50 * 22 + 4 = 1104.
  EXPECT_EQ(view_->GetHeight(), 50 * 22 + 4);
}

TEST_F(Text, TheShadowFollowsTheText) {
  text_->horizontal_alignment = text_->vertical_alignment = Align::End;
  text_->inset_x = text_->inset_y = 10;
  const Rect plain = Show(u"H\nHH");
  view_->SetGlow(true);
  const Rect shaded = Show(u"H\nHH");
  // Moved by 2 and then grown by 2 on each side, the box keeps its left and top edges and gains 4
  // pixels at the right and the bottom.
  EXPECT_EQ(shaded, plain.Moved(2, 2).Grown(2));
}

TEST_F(Text, IsDrawnTheSameWithAndWithoutAClip) {
  // Text that is neither clipped nor turned goes onto the bitmap without the raster library's
  // general path, which must not change a bit of it.
  const Brush brushes[] = {
      {.color = kWhite},
      {.color = Argb(128, 0x1C, 0xEC, 0xFE)},
      {.color = Argb(1, 255, 0, 0)},
      {.color = Argb(200, 0x72, 0x72, 0x71), .blur = {3, BlurStyle::Solid}},
  };
  // Fractions of a pixel, a start beyond the left edge, and one close to the right and bottom
  // edges of the bitmap.
  const PointF places[] = {{3.3f, 20}, {-7.6f, 15.5f}, {170.25f, 52}};
  for (const Brush& brush : brushes) {
    for (const PointF place : places) {
      const auto render = [&](bool clipped) {
        Canvas canvas;
        // The ground is itself translucent, so the two ways have to agree in the alpha they leave
        // behind as well as in the colours.
        canvas.Fill(Argb(96, 40, 80, 120));
        // The clip is as large as the bitmap. It cuts nothing off and merely selects the other way
        // of drawing.
        if (clipped) canvas.ClipRect({0, 0, 200, 60});
        canvas.Translate(2, 3);
        canvas.DrawText(u"Hig \u0416", place, kFont, brush);
        const Ref<Bitmap> bitmap = Bitmap::Create(200, 60);
        canvas.RenderTo(*bitmap);
        return std::vector<Pixel>(bitmap->Pixels().begin(), bitmap->Pixels().end());
      };
      EXPECT_EQ(render(false), render(true)) << std::hex << brush.color << " " << place.x;
    }
  }
}

TEST_F(Text, TheCaretStandsWhereTheNextCharacterWould) {
  text_->inset_x = 30;
  text_->vertical_alignment = Align::Start;
  const Rect hidden = Show(u"");
  text_->caret_shown = true;
  const Rect empty = Show(u"");
  EXPECT_TRUE(hidden.IsEmpty());
  EXPECT_EQ(empty, Rect::FromSize(30, empty.top, 1, 16));
  // An empty text draws its caret alone, where a top-aligned first character would stand.
  text_->vertical_alignment = Align::Center;
  text_->horizontal_alignment = Align::Center;
  EXPECT_EQ(Show(u""), empty);

  text_->vertical_alignment = Align::Start;
  text_->horizontal_alignment = Align::Start;
  // The texts are blank, so that the caret is the only ink and Show returns its box. An index past
  // the end, such as 9 in a text of 4, stands for the end. Escape sequences do not count: in the
  // last two cases, 2 is behind the two blanks and 3 behind the line feed.
  const struct {
    std::u16string_view text;
    uint16_t index;
    Rect caret;
  } cases[] = {
      {u"    ", 2, empty.Moved(MeasureText(u"  ", kFont), 0)},
      {u"    ", 9, empty.Moved(MeasureText(u"    ", kFont), 0)},
      {u" \n", 2, empty.Moved(0, 22)},  // After a closing line feed, on a line of its own.
      {u"\x1B[;31;m  \n ", 3, empty.Moved(0, 22)},
      {u"\x1B[;31;m  \n ", 2, empty.Moved(MeasureText(u"  ", kFont), 0)},
  };
  for (const auto& [text, index, caret] : cases) {
    text_->caret_index = index;
    const Rect shown = Show(text);
    EXPECT_NEAR(shown.left, caret.left, 1) << index;
    EXPECT_EQ(shown.top, caret.top) << index;
    EXPECT_EQ(shown.Height(), 16) << index;
  }
}

TEST_F(Text, TheLayoutNotesWhereItsLinesEnd) {
  const int width = MeasureText(u"0000 ", kFont);
  // A line ends at the blank or line feed where it was cut, and that character is left out: "0000
  // 0000" gives 4 and then 9, the length of the text. A blank that closes the text is counted, so
  // "0000 " gives 5.
  const struct {
    std::u16string_view text;
    bool multi_line;
    std::vector<size_t> ends;
  } cases[] = {
      {u"00 00", true, {5}},   {u"00\n00", true, {2, 5}},
      {u"00\n", true, {2, 3}},  // The empty line after a closing line feed.
      {u"00\n", false, {2}},   {u"0000 0000", true, {4, 9}},
      {u"0000 ", true, {5}},   {u"\n\n", true, {0, 1, 2}},
      {u"", true, {}},
  };
  for (const auto& [text, multi_line, ends] : cases) {
    TextLayout layout;
    layout.SetLayoutText(text);
    Canvas canvas;
    layout.LayoutText(canvas, Rect::FromSize(0, 0, width, 200),
                      {.font = kFont, .multi_line = multi_line}, {});
    EXPECT_EQ(layout.GetLineEnds(), ends) << std::string(text.begin(), text.end());
    // The last line is 0 both for a single line and for no line at all; the list of ends tells the
    // two apart.
    EXPECT_EQ(layout.GetLastLine(), ends.empty() ? 0 : ends.size() - 1);
  }
  // Lines that do not fit are not laid out.
  TextLayout layout;
  layout.SetLayoutText(u"0\n0\n0");
  Canvas canvas;
  // With lines of 22 pixels the second starts inside the 30 and is laid out, while the third would
  // start at 44.
  layout.LayoutText(canvas, Rect::FromSize(0, 0, width, 30), {.font = kFont}, {});
  EXPECT_EQ(layout.GetLineEnds(), (std::vector<size_t>{1, 3}));
}

TEST_F(Text, AShortLastWordTakesTheWordBeforeItAlong) {
  // Ten words of four digits and a blank make 50 characters. A "0" after them would stand alone on
  // the second line, so the tenth word, at 45 to 48, goes down with it and the first line ends at
  // 44 instead of 49.
  const std::u16string ten_words = u"0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 ";
  // These are 21 characters. With two more and room for 22, the closing stop may not start a line,
  // which puts the cut at 21, and the further character puts it at 20.
  const std::u16string signs = u"設定を保存します設定を保存します設定を保存";
  // A break made by a line feed stays where it is, and a line of a single word has no word to give
  // away.
  const struct {
    std::u16string text;
    int width;
    std::vector<size_t> ends;
  } cases[] = {
      {ten_words + u"0", MeasureText(ten_words, kFont), {44, 51}},
      {ten_words + u"0000 0000", MeasureText(ten_words, kFont), {49, 59}},  // not short
      {ten_words.substr(0, 49) + u"\n0", MeasureText(ten_words, kFont), {49, 51}},
      {u"00000000000000000000 0", MeasureText(u"00000000000000000000", kFont), {20, 22}},
      // The stop goes along with the character before it, and so does one more.
      {signs + u"す。", MeasureText(signs + u"す", kFont), {20, 23}},
  };
  for (const auto& [text, width, ends] : cases) {
    TextLayout layout;
    layout.SetLayoutText(text);
    Canvas canvas;
    layout.LayoutText(canvas, Rect::FromSize(0, 0, width, 200), {.font = kFont}, {});
    EXPECT_EQ(layout.GetLineEnds(), ends) << uefi::Narrow(text);
  }
}

TEST_F(Text, AGlowBlursTheTextInTheViewsStyle) {
  text_->font_size = 40;
  const Rect plain = Show(u"H");
  const struct {
    bool glow;
    int radius;
    BlurStyle style;
    bool spreads;
  } cases[] = {
      {false, 4, BlurStyle::Normal, false}, {true, 0, BlurStyle::Normal, false},
      {true, 4, BlurStyle::Normal, true},   {true, 4, BlurStyle::Solid, true},
      {true, 4, BlurStyle::Outer, true},    {true, 4, BlurStyle::Inner, false},
      {true, 4, BlurStyle{7}, false},
  };
  for (const auto& [glow, radius, style, spreads] : cases) {
    text_->glow = glow;
    text_->glow_radius = radius;
    view_->SetGlowStyle(style);
    const Rect glowing = Show(u"H");
    // A radius of 0, the inner style and the value 7 leave the ink inside the box of the sharp
    // text.
    EXPECT_EQ(!plain.Contains(glowing), spreads) << radius << static_cast<int>(style);
    EXPECT_TRUE(plain.Grown(radius + 1).Contains(glowing)) << static_cast<int>(style);
  }
  // The caret glows with the text, both alone and after it.
  text_->caret_shown = true;
  view_->SetGlowStyle(BlurStyle::Solid);
  for (const std::u16string_view text : {u"", u"H"}) {
    text_->caret_index = static_cast<uint16_t>(text.size());
    text_->glow = false;
    const Rect sharp = Show(text, kWhite);
    text_->glow = true;
    // In the solid style the pure white pixels keep their box, while the ink as a whole, measured
    // next, gets wider.
    const Rect caret = Show(text, kWhite);
    EXPECT_GT(Show(text).Width(), sharp.Width() + 2) << text.size();
    EXPECT_EQ(caret, sharp) << text.size();
  }
}

TEST_F(Text, SizesItsView) {
  const int width = MeasureText(u"Fan speed", kFont);
  view_->SetAutoSize(true);
  EXPECT_LE(Show(u"Fan \x1B[;33;mspeed").Height(), 22);
  // One line of 22 pixels and 4 more make 26. With the glow, further down, both sides grow by 8,
  // which makes the height 34.
  EXPECT_EQ(view_->GetBounds(), (Rect{0, 0, width, 26}));
  text_->SetText(u"Fan speed  ");  // A centred text would move by half the blanks.
  EXPECT_EQ(view_->GetWidth(), width);
  view_->SetGlow(true);
  text_->SetText(u"Fan speed");
  EXPECT_EQ(view_->GetBounds(), (Rect{0, 0, width + 8, 34}));
}

TEST_F(Text, TheTooltipWrapsItsText) {
  CTooltip* tooltip = CDesktop::Instance().GetTooltip();
  tooltip->SetText(u"Short");
  EXPECT_EQ(tooltip->GetView()->GetBounds(), (Rect{0, 0, MeasureText(u"Short", {12}) + 16, 36}));
  tooltip->SetText(
      u"A hint that is much too long for one line of the box goes on in a second one, since it "
      u"says far more than a hint should.");
  tooltip->GetView()->SetPosition(300, 300);
  EXPECT_EQ(tooltip->GetView()->GetBounds(), (Rect{0, 0, 536, 52}));
  Settle();
  // One pixel inside the tooltip's corner: the box already has its place and size, but is not
  // drawn until it is made visible.
  EXPECT_EQ(ColorAt(301, 301), kBlack);
  tooltip->GetView()->SetVisible(true);
  Settle();
  EXPECT_EQ(ColorAt(301, 301), kWhite);
}

TEST_F(Text, MissingAndDamagedFontsGiveWay) {
  const Rect expected = Show(u"Setup");
  const Font second = {.key = kGuiFontFiles[1]};
  const Font third = {.key = kGuiFontFiles[2]};
  const auto files = resources::FirmwareFiles();
  const auto font = std::find_if(files.begin(), files.end(), [](const auto& file) {
                      return file.guid == kGuiFontFiles[0];
                    })->data;

  // Files with the same bytes share a typeface; one byte more makes another.
  EXPECT_EQ(FindTypeface(second), FindTypeface({}));
  // A trailing zero changes the bytes and not the letters, so a new typeface here means that whole
  // contents are compared.
  std::vector<uint8_t> longer(font.begin(), font.end());
  longer.push_back(0);
  sandbox::RemoveFirmwareFile(kGuiFontFiles[2]);
  sandbox::AddFirmwareSection(kGuiFontFiles[2], EFI_SECTION_RAW, longer);
  EXPECT_EQ(LoadGuiFonts(), EFI_SUCCESS);
  EXPECT_NE(FindTypeface(third), FindTypeface({}));
  EXPECT_EQ(FindTypeface(second), FindTypeface({}));
  for (const EFI_GUID& file : kGuiFontFiles) sandbox::RemoveFirmwareFile(file);
  // The first 100 bytes are no whole font, and the other files are gone. Loading still reports
  // success, and the text has to look as it did at the start.
  sandbox::AddFirmwareSection(kGuiFontFiles[0], EFI_SECTION_RAW, font.first(100));
  EXPECT_EQ(LoadGuiFonts(), EFI_SUCCESS);
  EXPECT_EQ(FindTypeface(second), FindTypeface({}));
  // Drops what was drawn before the fonts changed, so that the comparison is with a new drawing.
  view_->ReleaseSurfaces();
  EXPECT_EQ(Show(u"Setup"), expected);

  // The distance between damaged bytes grows by half each time, 11, 16, 24, 36 and so on, which
  // goes from heavy damage to a few bytes. Bytes before the first stride stay intact. There is
  // nothing to compare: Create may refuse the font, and one that it accepts has to get through a
  // line of text.
  for (size_t stride = 11; stride < 4000; stride = stride * 3 / 2) {
    uefi::PoolBuffer damaged = *uefi::PoolBuffer::CopyOf(font);
    for (size_t i = stride; i < damaged.size(); i += stride) damaged.data()[i] ^= 0xA5;
    if (const auto typeface = Typeface::Create(std::move(damaged))) {
      typeface->RenderLine(u"The quick brown fox, 0123456789", 18, 0);
    }
  }
}

}  // namespace
}  // namespace gui
