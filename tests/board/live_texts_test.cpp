#include "board/forms/driver/live_texts.h"

#include <gtest/gtest.h>

#include "board/forms/driver/forms_driver.h"
#include "engine/hii_strings.h"
#include "engine/languages.h"
#include "strings/board.h"
#include "tests/support/engine_fixture.h"

namespace board {
namespace {

std::u16string TextIn(const char* language, uint16_t id) {
  return engine::GetHiiString(BoardFormsHandle(), id, language).value_or(u"(none)");
}

/// The facts are written into all of the package's strings at once, which must leave every other
/// string as it was, those added since the package was published among them.
TEST(BoardLiveTexts, TheFactsAreTheSameInEveryLanguageAndNothingElseChanges) {
  test::StartEngine();
  ASSERT_GT(engine::Languages().size(), 1u);
  const uint16_t added = engine::NewStringAllLanguages(BoardFormsHandle(), u"Added later");
  std::vector<std::u16string> prompts;
  for (const engine::LanguageInfo& language : engine::Languages()) {
    prompts.push_back(TextIn(language.code, str::ProcessorSpeed));
  }

  test::BeginSetupRun();
  const std::u16string speed = TextIn("en-US", str::ProcessorSpeedValue);
  const std::u16string temperature = TextIn("en-US", str::CpuTemperatureValue);
  EXPECT_TRUE(speed.ends_with(u" MHz")) << testing::PrintToString(speed);
  EXPECT_TRUE(temperature.ends_with(u"°C")) << testing::PrintToString(temperature);
  EXPECT_NE(prompts.front(), prompts.back());
  for (size_t i = 0; const engine::LanguageInfo& language : engine::Languages()) {
    SCOPED_TRACE(language.code);
    EXPECT_EQ(TextIn(language.code, str::ProcessorSpeedValue), speed);
    EXPECT_EQ(TextIn(language.code, str::CpuTemperatureValue), temperature);
    EXPECT_EQ(TextIn(language.code, str::ProcessorSpeed), prompts[i++]);
    EXPECT_EQ(TextIn(language.code, added), u"Added later");
  }
}

}  // namespace
}  // namespace board
