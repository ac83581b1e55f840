/*
 * Every row of the screen starts with its own letter and colour, so any cell tells which row it
 * came from after an operation has moved it. The tests scroll, reflow, place and write to the
 * message area, then compare cells inside its limits with cells just beyond them. The cursor is
 * shared state: its row tells the operations how many rows have been written.
 */
#include <gtest/gtest.h>

#include "post/screen/message_area.h"
#include "tui/screen.h"

namespace post {
namespace {

using tui::ActiveScreen;
using tui::CellIndex;

/// A screen of 100 by 31 cells whose every row holds its own letter and colour.
class MessageArea : public testing::Test {
 protected:
  void SetUp() override {
    // The size is set before the buffers are allocated for it.
    tui::ScreenColumns = 100;
    tui::ScreenRows = 31;
    tui::AllocateScreenBuffers();
    message_area.Reset();
    for (size_t row = 0; row < tui::ScreenRows; ++row) {
      for (size_t column = 0; column < tui::ScreenColumns; ++column) {
        ActiveScreen().character[CellIndex(column, row)] = Letter(row);
        ActiveScreen().attribute[CellIndex(column, row)] = Colour(row);
      }
    }
  }

  // The 31 rows run from 'A' to '_', so no row's letter equals a blank or one of the characters
  // the tests write.
  static char16_t Letter(size_t row) { return static_cast<char16_t>(u'A' + row); }
  static uint8_t Colour(size_t row) { return static_cast<uint8_t>(0x10 + row); }
  static char16_t CharAt(size_t column, size_t row) {
    return ActiveScreen().character[CellIndex(column, row)];
  }
  static uint8_t ColourAt(size_t column, size_t row) {
    return ActiveScreen().attribute[CellIndex(column, row)];
  }
};

// The area is 80 columns by 25 rows, so column 79 and row 24 are the last to change. The emptied
// row 24 keeps its own colour, not that of row 25.
TEST_F(MessageArea, ScrollingMovesItsRowsUpAndBlanksTheBottomRowInItsColours) {
  ScrollPostArea();
  for (size_t row = 0; row < 24; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(CharAt(0, row), Letter(row + 1));
    EXPECT_EQ(ColourAt(79, row), Colour(row + 1));
    // Beyond the right limit nothing moves.
    EXPECT_EQ(CharAt(80, row), Letter(row));
  }
  EXPECT_EQ(CharAt(0, 24), u' ');
  EXPECT_EQ(CharAt(79, 24), u' ');
  EXPECT_EQ(ColourAt(0, 24), Colour(24));
  EXPECT_EQ(CharAt(80, 24), Letter(24));
  EXPECT_EQ(CharAt(0, 25), Letter(25));
}

TEST_F(MessageArea, ANarrowerScreenKeepsTheStartOfEachWrittenRow) {
  message_area.cursor.row = 2;
  // Column 79 is the last one to survive on 80 columns; the star shows that a row is not cut too
  // early.
  for (size_t row = 0; row <= 2; ++row) ActiveScreen().character[CellIndex(79, row)] = u'*';
  // The new width has to be in force before the reflow, because the cells are addressed by it; the
  // old width is passed along to find the rows where they lay.
  tui::ScreenColumns = 80;
  ReflowPostArea(80, 100);
  for (size_t row = 0; row <= 2; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(CharAt(0, row), Letter(row));
    EXPECT_EQ(CharAt(79, row), u'*');
    EXPECT_EQ(ColourAt(40, row), Colour(row));
  }
  EXPECT_EQ(CharAt(0, 3), u' ');
  EXPECT_EQ(CharAt(79, 30), u' ');

  // A wider screen has nothing to move.
  ActiveScreen().character[CellIndex(5, 0)] = u'w';
  ReflowPostArea(100, 80);
  EXPECT_EQ(CharAt(5, 0), u'w');
}

TEST_F(MessageArea, PlacingMovesWhatWasWrittenBelowTheFirstRow) {
  message_area.cursor.row = 3;
  PlacePostArea(5);
  // Rows 0 to 2 move down by five to rows 5 to 7, the rows left behind are blanked, and the cursor
  // goes from 3 to 8.
  for (size_t row = 0; row < 3; ++row) EXPECT_EQ(CharAt(0, row + 5), Letter(row));
  EXPECT_EQ(CharAt(0, 0), u' ');
  EXPECT_EQ(CharAt(0, 4), u' ');
  EXPECT_EQ(message_area.cursor.row, 8U);

  // The area is placed once.
  PlacePostArea(10);
  EXPECT_EQ(CharAt(0, 5), Letter(0));
  EXPECT_EQ(message_area.cursor.row, 8U);
}

TEST_F(MessageArea, AMessageLineWrapsInsideTheAreaAndTextAtTheCursorGoesOn) {
  message_area.cursor = {0, 3};
  // Of the 85 characters, 80 fill row 3 and 5 go to columns 0 to 4 of row 4. A message line then
  // ends its row, so the cursor stands at the start of row 5.
  EXPECT_EQ(DisplayPostMessage(std::u16string(85, u'm'), /*message_line=*/true), EFI_SUCCESS);
  EXPECT_EQ(CharAt(79, 3), u'm');
  EXPECT_EQ(CharAt(80, 3), Letter(3)) << "the area ends at its right limit";
  EXPECT_EQ(CharAt(4, 4), u'm');
  EXPECT_EQ(CharAt(5, 4), Letter(4));
  EXPECT_EQ(message_area.cursor.row, 5U);
  EXPECT_EQ(message_area.cursor.column, 0U);

  // The letters land in columns 78, 79 and 80, past the area's limit, and the cursor stays behind
  // them in the same row.
  message_area.cursor = {78, 6};
  EXPECT_EQ(DisplayPostMessage(u"abc", /*message_line=*/false), EFI_SUCCESS);
  EXPECT_EQ(CharAt(80, 6), u'c') << "the cursor's text may use the whole row";
  EXPECT_EQ(message_area.cursor.column, 81U);
  EXPECT_EQ(message_area.cursor.row, 6U);
}

}  // namespace
}  // namespace post
