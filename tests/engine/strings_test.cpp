#include <gtest/gtest.h>

#include <algorithm>

#include "engine/hii_font.h"
#include "engine/hii_strings.h"
#include "engine/languages.h"
#include "strings/driver.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/form_driver.h"
#include "uefi/global_variables.h"

namespace engine {
namespace {

TEST(Languages, ComeFromTheOfferedCodesOrElseFromTheChosenOne) {
  test::StartEngine();
  ASSERT_EQ(Languages().size(), 9u);
  const LanguageInfo& japanese = Languages()[*FindLanguage("ja-JP")];
  EXPECT_EQ(japanese.name, std::u16string(u"日本語"));
  EXPECT_EQ(GetHiiString(kOwnStrings, japanese.name_id, "ru-RU"), u"日本語");

  uefi::kPlatformLangCodes.Delete();
  uefi::kPlatformLang.WriteAs("de-DE");
  LoadLanguageList();
  ASSERT_EQ(Languages().size(), 1u);
  EXPECT_EQ(Languages()[0].wide_code, std::u16string(u"de-DE"));

  uefi::kPlatformLang.Delete();
  LoadLanguageList();
  EXPECT_EQ(Languages()[0].name, std::u16string(u"English"));
}

TEST(Strings, AreReadInTheCurrentLanguageAndElseInEnglish) {
  test::StartEngine();
  test::FormDriver english_only;
  const uint16_t id = english_only.AddString(u"Only English");
  english_only.PublishForm([](auto&) {});

  SetCurrentLanguage("fr-FR");
  EXPECT_EQ(OwnText(str::LanguageName), u"Français");
  EXPECT_EQ(HiiText(english_only.hii_handle(), id), u"Only English");
  EXPECT_FALSE(GetHiiString(english_only.hii_handle(), id + 1));

  const uint16_t added = NewStringAllLanguages(english_only.hii_handle(), u"New");
  EXPECT_EQ(HiiText(english_only.hii_handle(), added), u"New");
}

TEST(Strings, AreNotReadInALanguageWhoseCodeOverflowsTheCache) {
  test::StartEngine();
  CurrentLanguageCache = {};
  uefi::kPlatformLang.Write(uefi::Bytes(100, 'x'));
  EXPECT_FALSE(GetHiiString(kOwnStrings, str::LanguageName));
  EXPECT_EQ(CurrentLanguageCache, LanguageCode{});
}

TEST(Strings, AreMeasuredAndRenderedInTheFirmwaresFont) {
  test::StartEngine();
  EXPECT_EQ(GetStringWidth(u"A"), 19u);
  const uint16_t id = AddHiiStringAllLanguages(kOwnStrings, 0, u"abcde");
  EXPECT_EQ(GetHiiStringWidth(kOwnStrings, id), 5u);
  EXPECT_EQ(GetHiiStringWidth(kOwnStrings, kNoString), 0u);

  const auto line = RenderHiiString(u"ABC", {255, 255, 255, 0}, {});
  ASSERT_TRUE(line);
  EXPECT_EQ(std::tuple(line->width, line->height), std::tuple(24u, 19u));
  EXPECT_TRUE(std::ranges::any_of(line->pixels, [](auto pixel) { return pixel.Red == 255; }));
}

}  // namespace
}  // namespace engine
