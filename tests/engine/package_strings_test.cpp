#include "engine/package_strings.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "strings/driver.h"
#include "tests/support/engine_fixture.h"
#include "uefi/global_variables.h"

namespace engine {
namespace {

TEST(PackageStrings, TheClosestSupportedLanguageIsChosen) {
  EXPECT_EQ(ChooseBestLanguage("fr-FR;en-US", {"de-DE", "en-US"}), "en-US");
  EXPECT_EQ(ChooseBestLanguage("en-GB;en-US", {"en-US"}), "en-US");
  EXPECT_EQ(ChooseBestLanguage("en-US;en-GB", {"en-US"}), "en-US");
  EXPECT_EQ(ChooseBestLanguage("en-GB", {"en-US"}), "en-GB");
  EXPECT_EQ(ChooseBestLanguage("es-ES", {"en-US"}), std::nullopt);
  EXPECT_EQ(ChooseBestLanguage("ja-JP;ko-KR", {"en-US", "ja-JP;ko-KR"}), "ja-JP");
}

TEST(PackageStrings, AStringFollowsThePlatformLanguageAtOnce) {
  test::StartEngine();
  EXPECT_EQ(*ReadHiiString(OwnHiiHandle, str::EnterPassword), u"Enter Password");
  uefi::kPlatformLang.Write(uefi::BytesOf("de-DE"));
  EXPECT_EQ(*ReadHiiString(OwnHiiHandle, str::EnterPassword), u"Kennwort eingeben");
  EXPECT_EQ(*ReadHiiStringForLanguage(OwnHiiHandle, str::EnterPassword, "ru-RU"),
            u"Введите пароль");
  EXPECT_EQ(ReadHiiString(OwnHiiHandle, 0xFFF0).status(), EFI_NOT_FOUND);
}

}  // namespace
}  // namespace engine
