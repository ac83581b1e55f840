#include "uefi/config_string.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "uefi/text.h"

namespace uefi {
namespace {

using testing::ElementsAre;
using testing::Optional;

const std::u16string kHeader = u"GUID=00&NAME=0041&PATH=7fff0400";

TEST(ConfigStringTest, HeadersAreInLowerCaseAndValuesInUpperCase) {
  std::u16string request =
      ConfigHeader("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid, u"Setup", Bytes{0x7F, 0xFF, 4, 0});
  AppendOffsetWidth(request, 0x1A, 2);
  EXPECT_EQ(Narrow(request),
            "GUID=43d687eca4ebb54ba1e53f3e36b20da9&NAME=00530065007400750070&PATH=7fff0400"
            "&OFFSET=1a&WIDTH=2");
  EXPECT_EQ(FormatHexNumber(Bytes{0xCD, 0x0B}), u"0BCD");
  EXPECT_EQ(ValueToConfigHex(TerminatedBytes(u"Jazz")), u"004A0061007A007A");
  EXPECT_EQ(ParseNameValueText(u"004a0061007A007A&", 10), TerminatedBytes(u"Jazz"));
}

TEST(ConfigStringTest, AnAnswerMustHaveItsKeywordsAndAWholeValue) {
  EXPECT_THAT(FirstBlockValue(kHeader + u"&OFFSET=0&WIDTH=2&VALUE=234&VALUE=ffff", 2),
              Optional(ElementsAre(0x34, 0x02)));
  EXPECT_FALSE(FirstBlockValue(kHeader + u"&OFFSET=0&WIDTH=2&VALUE=34", 2));
  EXPECT_FALSE(FirstBlockValue(kHeader + u"&OFFSET=0&VALUE=1234&WIDTH=2", 2));
  EXPECT_FALSE(FirstBlockValue(u"OFFSET=0&WIDTH=2&VALUE=1234", 2));
}

TEST(ConfigStringTest, AnElementIsFoundByItsWholeNameBehindTheHeader) {
  const std::u16string answer = kHeader + u"&MyID=01&IDs=02&ID=03&NAME=04";
  EXPECT_THAT(NamedValue(answer, u"ID", 1), Optional(ElementsAre(3)));
  EXPECT_THAT(NamedValue(answer, u"NAME", 1), Optional(ElementsAre(4)));
  EXPECT_FALSE(NamedValue(answer, u"PATH", 1));
}

TEST(ConfigStringTest, BlocksAreRefusedUnlessAllOfThemFit) {
  const auto blocks =
      ParseConfigBlocks(kHeader + u"&OFFSET=0002&WIDTH=0002&VALUE=7&OFFSET=0&WIDTH=1&VALUE=aB", 4);
  ASSERT_EQ(blocks.value().size(), 2u);
  EXPECT_EQ(blocks->front().offset, 2u);
  EXPECT_THAT(blocks->front().value, ElementsAre(7, 0));

  for (const char16_t* text : {
           u"",
           u"OFFSET=3&WIDTH=2&VALUE=0000",
           u"OFFSET=ffffffffffffffff&WIDTH=2&VALUE=0000",
           u"OFFSET=10000000000000000&WIDTH=1&VALUE=00",
           u"OFFSET=0&WIDTH=0&VALUE=0",
           u"OFFSET=0&WIDTH=1&VALUE=100",
           u"OFFSET=0&WIDTH=1&VALUE=",
           u"OFFSET=0&WIDTH=1&VALUE=1g",
           u"OFFSET=0&WIDTH=1&VALUE=01&OFFSET=1&WIDTH=1",
       }) {
    EXPECT_FALSE(ParseConfigBlocks(text, 4)) << Narrow(text);
  }
}

}  // namespace
}  // namespace uefi
