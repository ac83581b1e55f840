/*
 * Checks the wide formatter at the edges of its buffer: text that is cut, a room of zero, missing
 * arguments and the returned count. The size counts characters including the terminator, and the
 * result counts those written without it.
 */
#include "engine/support_routines.h"

#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

TEST(WideSNPrint, StopsOneCharacterBeforeTheEndOfTheBuffer) {
  std::array<char16_t, 9> buffer;
  const struct {
    size_t size;
    const char16_t* format;
    std::u16string_view text;
    intptr_t written;
  } cases[] = {
      {5, u"%s", u"abcd", 4},
      {8, u"%s", u"abcdefg", 7},
      {1, u"%s", u"", 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.size);
    // The filler makes the character just past the stated size a guard. The largest case, 8, still
    // leaves index 8 of the nine for it.
    buffer.fill(u'#');
    EXPECT_EQ(WideSNPrint(buffer.data(), test.size, test.format, u"abcdefg"), test.written);
    EXPECT_EQ(std::u16string_view(buffer.data()), test.text);
    EXPECT_EQ(buffer[test.size], u'#') << "nothing is written beyond the buffer";
  }
}

TEST(WideSNPrint, RefusesNoBufferOrFormatAndFillsNoRoom) {
  std::array<char16_t, 4> buffer{u'#'};
  EXPECT_EQ(WideSNPrint(nullptr, 4, u"%d", 1), -1);
  EXPECT_EQ(WideSNPrint(buffer.data(), 4, nullptr), -1);
  // A room of zero has no place even for a terminator, so the first character must survive.
  EXPECT_EQ(WideSNPrint(buffer.data(), 0, u"abc"), 0);
  EXPECT_EQ(buffer[0], u'#');
  EXPECT_EQ(WideSPrint(buffer, u"%04x", 0x2B), 3);
  // The full text would be 002B, but four places hold three characters and the terminator.
  EXPECT_EQ(std::u16string_view(buffer.data()), u"002");
  std::array<char16_t, 32> wide;
  // The count of 20 is made of 7 characters for "-12-FF " and 13 for the status name.
  EXPECT_EQ(WideSPrint(wide, u"%d-%X %r", -12, 255u, EFI_NOT_FOUND), 20);
  EXPECT_EQ(std::u16string_view(wide.data()), u"-12-FF EFI_NOT_FOUND");
}

}  // namespace
}  // namespace engine
