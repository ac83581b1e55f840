#include "uefi/string_package.h"

#include <gtest/gtest.h>

#include "uefi/hii.h"

namespace uefi {
namespace {

Bytes Wide(std::u16string_view text) {
  Bytes bytes = ToBytes(ElementBytes(text));
  bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

Bytes Block(std::initializer_list<uint8_t> start) { return Bytes(start); }

Bytes Block(std::initializer_list<uint8_t> start, std::u16string_view text) {
  Bytes block(start);
  Append(block, Wide(text));
  return block;
}

/// An English package of those blocks, with an end block unless told otherwise.
Bytes Package(std::initializer_list<Bytes> blocks, bool ended = true) {
  constexpr char kLanguage[] = "en-US";
  const auto header_size = static_cast<uint32_t>(4 + 42 + sizeof(kLanguage));
  Bytes body;
  AppendValue(body, header_size);
  AppendValue(body, header_size);
  body.resize(body.size() + 34);
  Append(body, BytesOf(kLanguage));
  for (const Bytes& block : blocks) Append(body, block);
  if (ended) body.push_back(0x00);
  return MakePackage(EFI_HII_PACKAGE_STRINGS, body);
}

/// Ids 1 to 8: a string, two skipped, one with a font, a font, two in one block, a duplicate of
/// the first, and one more.
Bytes Strings(std::u16string_view first, std::u16string_view fourth, std::u16string_view last) {
  return Package({Block({0x14}, first), Block({0x22, 2}), Block({0x15, 1}, fourth),
                  Block({0x31, 0x40, 9, 0, 1, 0, 0, 0, 0}), Block({0x16, 2, 0}, u"Five"),
                  Wide(u"Six"), Block({0x20, 1, 0}), Block({0x14}, last)});
}

TEST(StringPackageTest, StringsGetTheirNewTextsInPlaceAndTheRestIsCopied) {
  const Bytes package = Strings(u"One", u"Four", u"Eight");
  const StringText texts[] = {{8, u"3600 MHz"}, {1, u""}, {4, u"N/A"}};
  EXPECT_EQ(ReplaceStrings(package, texts), Strings(u"", u"N/A", u"3600 MHz"));
  EXPECT_EQ(ReplaceStrings(package, {}), package);
}

TEST(StringPackageTest, TextsOfEveryLengthAreFoundToTheirEnd) {
  for (size_t length = 0; length < 12; ++length) {
    const std::u16string first(length, u'\x4100');
    const StringText second[] = {{2, u"new"}};
    EXPECT_EQ(ReplaceStrings(Package({Block({0x14}, first), Block({0x14}, u"old")}), second),
              Package({Block({0x14}, first), Block({0x14}, u"new")}))
        << length;
  }
}

TEST(StringPackageTest, AStringThatIsNotOneOfItsOwnIsRefused) {
  const Bytes package = Strings(u"One", u"Four", u"Eight");
  for (const uint16_t id : {2, 5, 6, 7, 9, 0}) {
    const StringText text[] = {{id, u"x"}};
    EXPECT_FALSE(ReplaceStrings(package, text)) << id;
  }
  const StringText twice[] = {{1, u"x"}, {1, u"y"}};
  EXPECT_FALSE(ReplaceStrings(package, twice));
}

TEST(StringPackageTest, AMalformedPackageIsRefused) {
  const StringText text[] = {{1, u"x"}};
  const Bytes whole = Package({Block({0x14}, u"One")});
  for (size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(ReplaceStrings(ByteView(whole).first(size), text)) << size;
  }
  EXPECT_FALSE(ReplaceStrings(Package({Block({0x14}, u"One")}, false), text));
  EXPECT_FALSE(ReplaceStrings(Package({Block({0x14}, u"One"), Block({0x7F})}), text));
  EXPECT_FALSE(ReplaceStrings(Package({Block({0x14}, u"One"), Block({0x30, 0x40, 2})}), text));
}

TEST(StringPackageTest, PackagesAreAppendedOneAfterAnotherAndARefusedOneLeavesNoTrace) {
  const StringText text[] = {{1, u"new"}};
  Bytes list = {0xAA, 0xBB};
  ASSERT_TRUE(AppendReplacedStrings(list, Package({Block({0x14}, u"One")}), text));
  ASSERT_TRUE(AppendReplacedStrings(list, Package({Block({0x14}, u"Uno")}), text));
  EXPECT_FALSE(AppendReplacedStrings(list, Package({Block({0x14}, u"Eins")}, false), text));

  Bytes expected = {0xAA, 0xBB};
  Append(expected, Package({Block({0x14}, u"new")}));
  Append(expected, Package({Block({0x14}, u"new")}));
  EXPECT_EQ(list, expected);
}

}  // namespace
}  // namespace uefi
