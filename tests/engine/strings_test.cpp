/*
 * Covers the list of languages, the reading and adding of strings, and their measuring and
 * rendering. A read goes through the current language and falls back to English when the text is
 * missing there. The platform variables, the language cache and the string protocol are shared
 * state. The tests start the engine anew and alter that state just before the call they check.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/hii_font.h"
#include "engine/hii_strings.h"
#include "engine/languages.h"
#include "strings/driver.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/form_driver.h"
#include "uefi/global_variables.h"
#include "uefi/handle.h"
#include "uefi/protocol/hii_string.h"
#include "uefi/text.h"

namespace engine {
namespace {

TEST(Languages, ComeFromTheOfferedCodesOrElseFromTheChosenOne) {
  test::StartEngine();
  ASSERT_EQ(Languages().size(), 9u);
  // The reference points into the list, so it is not used any more once the list is loaded again.
  const LanguageInfo& japanese = Languages()[*FindLanguage("ja-JP")];
  EXPECT_EQ(japanese.name, std::u16string(u"日本語"));
  PublishLanguageNames();
  // The name was published for the other languages too, so it reads the same when asked for in
  // Russian.
  EXPECT_EQ(GetHiiString(kOwnStrings, japanese.name_id, "ru-RU"), u"日本語");

  // Without the offered codes the list shrinks to the one language in the platform variable. When
  // that is deleted as well, English is what remains.
  uefi::kPlatformLangCodes.Delete();
  uefi::kPlatformLang.WriteAs("de-DE");
  LoadLanguageList();
  ASSERT_EQ(Languages().size(), 1u);
  EXPECT_EQ(Languages()[0].wide_code, std::u16string(u"de-DE"));
  EXPECT_EQ(GetHiiString(kOwnStrings, Languages()[0].name_id, "de-DE"), u"Deutsch");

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
  // The identifier after the last one added has no text, in English either, so the fallback finds
  // nothing.
  EXPECT_FALSE(GetHiiString(english_only.hii_handle(), id + 1));

  const uint16_t added = NewStringAllLanguages(english_only.hii_handle(), u"New");
  EXPECT_EQ(HiiText(english_only.hii_handle(), added), u"New");
}

TEST(Strings, AreReadFromAStringProtocolThatRefusesToGiveASizeForNoBuffer) {
  test::StartEngine();
  test::FormDriver driver;
  const uint16_t empty = driver.AddString(u"");
  const uint16_t full = driver.AddString(u"Full text");
  driver.PublishForm([](auto&) {});
  SetCurrentLanguage("en-US");

  // The replacement below must be a lambda without captures, so the original function is kept in a
  // static variable.
  static decltype(EFI_HII_STRING_PROTOCOL::GetString) original;
  auto* strings = uefi::Locate<EFI_HII_STRING_PROTOCOL>();
  original = strings->GetString;
  strings->GetString = [](auto* self, const char* language, EFI_HII_HANDLE handle, uint16_t id,
                          char16_t* buffer, size_t* size, auto* font) {
    // A string protocol normally answers a missing buffer with the size it needs. Here it refuses,
    // so the reader must offer a buffer of its own from the start.
    if (!buffer) return EFI_INVALID_PARAMETER;
    return original(self, language, handle, id, buffer, size, font);
  };
  EXPECT_EQ(GetHiiString(driver.hii_handle(), full), u"Full text");
  // An empty string is a successful read and must not be confused with a missing one.
  EXPECT_EQ(GetHiiString(driver.hii_handle(), empty), u"");
  EXPECT_EQ(OwnText(str::LanguageName), u"English");
  // The protocol is shared, so the original is put back before the buffer is tested.
  strings->GetString = original;

  uefi::PoolBuffer buffer;
  EXPECT_EQ(GetHiiStringBuffer(driver.hii_handle(), full, buffer), EFI_SUCCESS);
  EXPECT_EQ(uefi::WideTextIn(buffer.bytes()), u"Full text");
  // The empty text fits into the allocation made for the longer one, so the pointer has to stay
  // the same.
  const uint8_t* kept = buffer.data();
  EXPECT_EQ(GetHiiStringBuffer(driver.hii_handle(), empty, buffer), EFI_SUCCESS);
  EXPECT_EQ(buffer.data(), kept) << "a buffer that is large enough is used as it is";
  EXPECT_EQ(uefi::WideTextIn(buffer.bytes()), u"");
  EXPECT_EQ(GetHiiStringBuffer(driver.hii_handle(), full + 1, buffer), EFI_NOT_FOUND);
}

TEST(Strings, AreNotReadInALanguageWhoseCodeOverflowsTheCache) {
  test::StartEngine();
  // An empty cache makes the next read turn to the variable, whose 100 characters are too long for
  // a LanguageCode. The read fails and the cache must stay empty, not hold a cut code.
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
  // Three glyphs of 8 pixels make a width of 24, and one line of text is 19 pixels high.
  EXPECT_EQ(std::tuple(line->width, line->height), std::tuple(24u, 19u));
  // The buffer alone would prove nothing, so a pixel in the red of the text colour shows that
  // glyphs were drawn.
  EXPECT_TRUE(std::ranges::any_of(line->pixels, [](auto pixel) { return pixel.Red == 255; }));
}

}  // namespace
}  // namespace engine
