/*
 * Covers the choice of a language from two lists and the reading of strings and language lists
 * from the HII database. The tests with a database start the engine first and then read its own
 * strings or those of a published test driver. The last test also makes chosen pool allocations
 * fail, to see that a failed read reports its error and returns no partial text.
 */
#include "engine/package_strings.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "sandbox/memory.h"
#include "strings/driver.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/form_driver.h"
#include "uefi/global_variables.h"
#include "uefi/handle.h"
#include "uefi/protocol/hii_string.h"

namespace engine {
namespace {

TEST(PackageStrings, TheClosestSupportedLanguageIsChosen) {
  EXPECT_EQ(ChooseBestLanguage("fr-FR;en-US", {"de-DE", "en-US"}), "en-US");
  // An exact match wins over a closer place in the list: en-GB comes first but matches en-US only
  // by its primary language.
  EXPECT_EQ(ChooseBestLanguage("en-GB;en-US", {"en-US"}), "en-US");
  EXPECT_EQ(ChooseBestLanguage("en-US;en-GB", {"en-US"}), "en-US");
  // With no exact match the shared primary language is enough, and the result is the code asked
  // for, not the supported en-US.
  EXPECT_EQ(ChooseBestLanguage("en-GB", {"en-US"}), "en-GB");
  EXPECT_EQ(ChooseBestLanguage("es-ES", {"en-US"}), std::nullopt);
  // A supported entry may itself be a list, of which the matching code alone is returned.
  EXPECT_EQ(ChooseBestLanguage("ja-JP;ko-KR", {"en-US", "ja-JP;ko-KR"}), "ja-JP");
}

TEST(PackageStrings, AStringFollowsThePlatformLanguageAtOnce) {
  test::StartEngine();
  EXPECT_EQ(*ReadHiiString(OwnHiiHandle, str::EnterPassword), u"Enter Password");
  // Nothing is reloaded between this write and the next read, so a language remembered from the
  // first read would fail the test.
  uefi::kPlatformLang.Write(uefi::BytesOf("de-DE"));
  EXPECT_EQ(*ReadHiiString(OwnHiiHandle, str::EnterPassword), u"Kennwort eingeben");
  EXPECT_EQ(*ReadHiiStringForLanguage(OwnHiiHandle, str::EnterPassword, "ru-RU"),
            u"Введите пароль");
  EXPECT_EQ(ReadHiiString(OwnHiiHandle, 0xFFF0).status(), EFI_NOT_FOUND);
}

TEST(PackageStrings, LongStringsAndLongListsOfLanguagesAreReadWhole) {
  test::StartEngine();
  test::FormDriver driver;
  const std::u16string long_text(3000, u'w');
  const uint16_t id = driver.AddString(long_text);
  driver.PublishForm([](auto&) {});

  // Languages that the list did not have come with strings added in them.
  auto* strings = uefi::Locate<EFI_HII_STRING_PROTOCOL>();
  std::string languages = "en-US";
  // The list grows to 535 characters: 5 for en-US, 10 times 8 and 50 times 9 for the added codes
  // with their semicolons.
  for (int n = 0; n < 60; ++n) {
    const std::string language = "x-lang" + std::to_string(n);
    uint16_t added = 0;
    ASSERT_EQ(strings->NewString(strings, driver.hii_handle(), &added, language.c_str(), nullptr,
                                 u"", nullptr),
              EFI_SUCCESS);
    languages += ";" + language;
  }
  EXPECT_EQ(GetSupportedLanguages(driver.hii_handle()), languages);
  EXPECT_EQ(ReadHiiStringForLanguage(driver.hii_handle(), id, "en-US").value_or(u""), long_text);
  // The last language has the identifier but not this text: the first that has it serves.
  EXPECT_EQ(ReadHiiStringForLanguage(driver.hii_handle(), id, "x-lang59").value_or(u""), long_text);

  // The list of languages takes a buffer and then room for its copy, and so does the string.
  for (const size_t call : {1, 2}) {
    sandbox::pool_fault.FailNth(call);
    EXPECT_EQ(GetSupportedLanguages(driver.hii_handle()), std::nullopt) << call;
  }
  // Reading a string lists the languages first, which takes calls 1 and 2, so the string's own
  // buffer and copy are calls 3 and 4.
  for (const size_t call : {3, 4}) {
    sandbox::pool_fault.FailNth(call);
    EXPECT_EQ(ReadHiiStringForLanguage(driver.hii_handle(), id, "en-US").status(),
              EFI_OUT_OF_RESOURCES)
        << call;
  }
  // Disarms the fault, so that it cannot strike in a later test.
  sandbox::pool_fault.Clear();
}

}  // namespace
}  // namespace engine
