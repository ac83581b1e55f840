#include <gmock/gmock.h>

#include <random>

#include "sandbox/memory.h"
#include "tests/tui/tui_fixture.h"
#include "tui/drawing.h"
#include "tui/text.h"
#include "uefi/protocol/simple_text_output.h"

namespace tui {
namespace {

using testing::ElementsAre;
using TextScreen = test::TuiFixture;

/// The strings that a flush sends to the console, of every row or only of the dirty ones.
std::vector<std::u16string> SentByFlush(bool all_rows = true) {
  static std::vector<std::u16string> sent;
  static decltype(gST->ConOut->OutputString) output;
  sent.clear();
  output = std::exchange(gST->ConOut->OutputString, [](auto* console, const char16_t* text) {
    sent.emplace_back(text);
    return output(console, text);
  });
  if (all_rows) MarkAllRowsDirty();
  FlushScreenBuffer();
  gST->ConOut->OutputString = output;
  return sent;
}

TEST_F(TextScreen, SendsOnlyTheChangedStretchOfALongRun) {
  EXPECT_THAT(SentByFlush(), ElementsAre());
  DrawString(3, 1, u"x", kGreyOnBlack);
  DrawString(40, 2, u"y", kGreyOnBlack);
  DrawString(75, 3, u"z", kGreyOnBlack);
  EXPECT_THAT(SentByFlush(), ElementsAre(u"   x", u"y", u"z    "));
}

TEST_F(TextScreen, WithoutMemoryTheRowsGoOutCellByCellAndStayDirty) {
  DrawString(10, 2, u"short of memory", kWhiteOnBlue);
  DrawString(20, 3, u"日本", kGreyOnBlack);
  sandbox::allocation_fault.FailNth(1);
  const std::vector<std::u16string> sent = SentByFlush();
  EXPECT_EQ(sent.size(), 80u * 25 - 1 - 2);
  EXPECT_TRUE(std::all_of(sent.begin(), sent.end(), [](auto& text) { return text.size() == 1; }));
  EXPECT_TRUE(screen.Shows(u"short of memory"));
  EXPECT_EQ(screen.At(10, 2).attribute, kWhiteOnBlue);
  EXPECT_TRUE(screen.Shows(u"日本"));

  // The rows stay dirty and the shadow as it was, so the next flush sends them again.
  EXPECT_THAT(SentByFlush(false), testing::Contains(u"short of memory"));
}

TEST_F(TextScreen, TheConsoleMatchesTheImageAfterAnyDrawing) {
  std::mt19937 random(1);
  for (int round = 0; round < 200; ++round) {
    const uint8_t attribute = random() % 2 ? kGreyOnBlack : kWhiteOnBlue;
    const size_t column = random() % 90, row = random() % 28;
    if (round % 4 == 0) {
      DrawWindow(column, row, random() % 40, random() % 9, attribute, {true, true});
    } else {
      DrawString(column, row, std::u16string(random() % 30, u'a' + round % 26), attribute);
    }
    Flush();
    for (size_t cell = 0; cell + 1 < 80 * 25; ++cell) {
      const auto& shown = screen.At(cell % 80, cell / 80);
      ASSERT_EQ(shown.character, ActiveScreen().character[cell]) << round << " " << cell;
      ASSERT_EQ(shown.attribute, ActiveScreen().attribute[cell]) << round << " " << cell;
    }
  }
}

TEST_F(TextScreen, ReplacingAWideGlyphAlsoRewritesItsSecondCell) {
  DrawString(20, 0, u"日", kGreyOnBlack);
  EXPECT_THAT(SentByFlush(), ElementsAre(u"日"));
  DrawString(20, 0, u"a", kGreyOnBlack);
  EXPECT_THAT(SentByFlush(), ElementsAre(u"a "));
}

TEST_F(TextScreen, WhatIsDrawnAgainAfterAClearIsVisible) {
  for (void (*clear)() : {+[] { ClearTextScreen(); }, +[] { SetTextModeForScreen(); }}) {
    DrawString(30, 5, u"again", kWhiteOnBlue);
    Flush();
    clear();
    ASSERT_FALSE(screen.Shows(u"again"));
    DrawString(30, 5, u"again", kWhiteOnBlue);
    Flush();
    EXPECT_TRUE(screen.Shows(u"again"));
  }
}

TEST_F(TextScreen, FallsBackTo80By24WhenTheConsoleLacksTheMode) {
  ScreenColumns = 90;
  EXPECT_EQ(SetTextModeForScreen(), EFI_SUCCESS);
  EXPECT_EQ(std::pair(ScreenColumns, ScreenRows), std::pair(80UL, 24UL));
}

TEST_F(TextScreen, ColourEscapesStartFromTheTextsOwnAttribute) {
  const std::pair<const char16_t*, uint8_t> cases[] = {
      {u"\x1B[1;37;44mX", 0x1F}, {u"\x1B[44mX", 0x17},    {u"\x1B[1;41mX", 0x4F},
      {u"\x1B[;44;mX", 0x07},    {u"\x1B[0;33;mX", 0x06}, {u"\x1B[44m\x1B[mX", 0x07},
  };
  for (const auto& [text, attribute] : cases) {
    DrawString(0, 0, text, kGreyOnBlack);
    EXPECT_EQ(ActiveScreen().character[0], u'X');
    EXPECT_EQ(ActiveScreen().attribute[0], attribute);
  }
  for (const char16_t* text : {u"\x1B[01;37;044mX", u"\x1B[1;3"}) {
    DrawString(0, 0, text, kGreyOnBlack);
    EXPECT_EQ(ActiveScreen().character[1], u'[');
  }
}

TEST_F(TextScreen, WrapsAtBlanksAndCarriesColoursOver) {
  EXPECT_THAT(WrapText(u"aaaa bbbb", 6), ElementsAre(u"aaaa", u"bbbb"));
  EXPECT_THAT(WrapText(u"abcdefgh", 3), ElementsAre(u"abc", u"def", u"gh"));
  EXPECT_THAT(WrapText(u"日本語", 1), ElementsAre(u"日", u"本", u"語"));
  EXPECT_THAT(WrapText(u"\x1B[44ma\r\nb\rc", 20),
              ElementsAre(u"\x1B[44ma", u"\x1B[44mb", u"\x1B[44mc"));
  EXPECT_EQ(StripColorEscapes(u"\\x1b[;44;mNOTE\x1B[m \x1B[1"), u"NOTE \x1B[1");
}

TEST_F(TextScreen, AlignsAndWrapsIntoTheImage) {
  DrawAlignedString(0, 80, 0, Alignment::Center, u"abc", kGreyOnBlack);
  DrawAlignedString(0, 80, 1, Alignment::Right, u"abc", kGreyOnBlack);
  DrawWrappedText(0, 2, 10, 3, u"a\n\nb", kGreyOnBlack);
  DrawString(78, 4, u"ABC", kGreyOnBlack);
  Flush();
  EXPECT_EQ(screen.Line(0).find(u"abc"), 38U);
  EXPECT_EQ(screen.Line(1).find(u"abc"), 77U);
  EXPECT_EQ(screen.Line(2) + screen.Line(3) + screen.Line(5), u"abC");
}

}  // namespace
}  // namespace tui
