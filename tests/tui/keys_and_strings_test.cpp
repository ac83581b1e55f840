#include "platform/firmware_version.h"
#include "tests/tui/tui_fixture.h"
#include "tui/action.h"
#include "tui/key_map.h"
#include "tui/version_strings.h"
#include "tui/weekday.h"
#include "uefi/handle.h"

namespace tui {
namespace {

using Keys = test::TuiFixture;
using VersionLine = test::TuiFixture;

static_assert(ComputeDayOfWeek({2019, 1, 1}) == 2);
static_assert(ComputeDayOfWeek({2000, 2, 29}) == 2);
static_assert(ComputeDayOfWeek({2000, 3, 1}) == 3);

TEST_F(Keys, MapToActionsOnlyWithTheRightModifiers) {
  const std::pair<platform::KeyRecord, ActionCode> cases[] = {
      {{0, u'\t', EFI_SHIFT_STATE_VALID}, ActionCode::Next},
      {{0, u'\t', EFI_SHIFT_STATE_VALID | EFI_LEFT_SHIFT_PRESSED}, ActionCode::Previous},
      {{0, u'\t', EFI_RIGHT_SHIFT_PRESSED}, ActionCode::Previous},
      {{0, u'\t', EFI_RIGHT_SHIFT_PRESSED | EFI_LEFT_ALT_PRESSED}, ActionCode::None},
      {{0, u'\r', EFI_LEFT_CONTROL_PRESSED}, ActionCode::None},
      {{0, u'k'}, ActionCode::LowerK},
      {{0, u'K', EFI_LEFT_SHIFT_PRESSED}, ActionCode::Letter},
      {{0, u'7'}, ActionCode::Digit},
      {{SCAN_END}, ActionCode::End},
      {{SCAN_F1}, ActionCode::None},
  };
  for (const auto& [key, action] : cases) EXPECT_EQ(MapKeyToAction(key), action);
}

TEST_F(Keys, TypedAheadAreDroppedEvenWhereWaitingIsRefused) {
  EXPECT_EQ(ReadKeyWithTimeout().status(), EFI_NOT_READY);
  for (char16_t key : {u'a', u'b', u'c'}) sandbox::QueueKey(key);
  const uefi::RaisedTpl level(TPL_CALLBACK);
  EXPECT_EQ(ReadKeyWithTimeout().value_or({}).UnicodeChar, u'a');
  EXPECT_EQ(sandbox::QueuedKeys(), 0U);
}

std::u16string FilledWith(std::string_view version) {
  static std::string_view answer;
  static constexpr platform::FirmwareVersionProtocol kProtocol{
      [](size_t, const char** text, size_t* size) {
        *text = answer.data();
        *size = answer.size();
        return EFI_SUCCESS;
      }};
  answer = version;
  uefi::Publish(&kProtocol);
  FillTitleAndVersionStrings();
  FillTitleAndVersionStrings();
  return engine::OwnText(str::VersionLine);
}

TEST_F(VersionLine, TakesTheBoardsVersion) {
  EXPECT_EQ(FilledWith("3.05.0042.2024"), u"Version 3.05.0042. Copyright (C) 2024 Zeb");
  EXPECT_TRUE(engine::OwnText(str::SetupTitleLine).ends_with(u"(C) 2019 Zeb"));
}

TEST_F(VersionLine, IgnoresAVersionThatIsTooShort) {
  EXPECT_EQ(FilledWith(std::string_view("3.05.0042.2024", 12)),
            u"Version 2.17.1246. Copyright (C) 2019 Zeb");
}

}  // namespace
}  // namespace tui
