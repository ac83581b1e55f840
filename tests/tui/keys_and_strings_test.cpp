#include <gmock/gmock.h>

#include <memory>

#include "engine/languages.h"
#include "engine/post_context.h"
#include "platform/firmware_version.h"
#include "tests/tui/tui_fixture.h"
#include "tui/action.h"
#include "tui/key_map.h"
#include "tui/memo.h"
#include "tui/popup_edit.h"
#include "tui/version_strings.h"
#include "tui/weekday.h"
#include "uefi/global_variables.h"
#include "uefi/handle.h"
#include "uefi/protocol/hii_string.h"
#include "uefi/scope.h"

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

TEST_F(Keys, AnEventStaysPendingUntilClearedAndTicksAddUpMeanwhile) {
  TuiAction action;
  size_t empty_waits = 0;
  while (EFI_ERROR(action.GetAction())) ++empty_waits;
  EXPECT_EQ(empty_waits, 2u) << "two waits of 50 ms each";
  EXPECT_EQ(action.event().kind, TuiInputEvent::Kind::Tick);
  EXPECT_EQ(action.event().ticks, 1u);

  sandbox::QueueKey(u'a');
  ASSERT_EQ(action.GetAction(), EFI_SUCCESS);
  EXPECT_EQ(action.event().kind, TuiInputEvent::Kind::Tick) << "the same event, not the key";
  action.ClearAction();
  EXPECT_FALSE(action.HasPendingEvent());
  ASSERT_EQ(action.GetAction(), EFI_SUCCESS);
  EXPECT_EQ(action.event().key.UnicodeChar, u'a');

  action.ClearAction();
  uefi::Stall(uefi::Milliseconds(350));
  ASSERT_EQ(action.GetAction(), EFI_SUCCESS);
  EXPECT_EQ(action.event().ticks, 3u);
}

TEST_F(Keys, ControlsTakeOnlyRecordsOfFormsAndOnlySomeTakeTheFocus) {
  const auto ifr = std::make_shared<const uefi::Bytes>(uefi::Bytes{0x02, 7, 42, 0, 0, 0, 0});
  engine::ControlInfo record;
  record.prompt = 42;
  TuiMemo memo;
  EXPECT_EQ(memo.Initialize(record), EFI_UNSUPPORTED) << "no opcode";
  record.ifr = ifr;
  record.opcode = uefi::ifr::Opcode::First(*ifr);
  record.visible = false;
  EXPECT_EQ(memo.Initialize(record), EFI_UNSUPPORTED) << "not built from IFR";
  EXPECT_FALSE(memo.control());
  record.visible = true;
  ASSERT_EQ(memo.Initialize(record), EFI_SUCCESS);
  EXPECT_EQ(memo.control()->prompt, 42);

  TuiPopup popup(TuiPopup::Layout::Plain);
  TuiPopupEdit edit(u"Name", u"", 8);
  size_t height = 9;
  EXPECT_EQ(popup.GetControlHeight(height), EFI_UNSUPPORTED);
  EXPECT_EQ(height, 0u);
  memo.SetText(u"one two three");
  memo.SetDimensions(8, 1);
  ASSERT_EQ(memo.GetControlHeight(height), EFI_SUCCESS);
  EXPECT_EQ(height, 2u) << "one two | three";

  EXPECT_EQ(memo.SetFocus(true), EFI_UNSUPPORTED);
  EXPECT_EQ(memo.SetCallback(nullptr, nullptr, nullptr), EFI_UNSUPPORTED);
  EXPECT_EQ(popup.SetFocus(true), EFI_SUCCESS);
  EXPECT_FALSE(popup.focused());
  EXPECT_EQ(edit.SetFocus(true), EFI_SUCCESS);
  EXPECT_TRUE(edit.focused());
}

TEST_F(Keys, AMemoFollowsItsControlsCondition) {
  const auto ifr = std::make_shared<const uefi::Bytes>(uefi::Bytes{0x02, 7, 42, 0, 0, 0, 0});
  engine::ControlInfo record;
  record.ifr = ifr;
  record.opcode = uefi::ifr::Opcode::First(*ifr);
  record.refresh_interval = 5;
  const struct {
    engine::ControlAccess access;
    bool drawn;
    uint8_t foreground;
  } cases[] = {{engine::ControlAccess::Everyone, true, kWhiteOnBlue & kForegroundMask},
               {engine::ControlAccess::GrayedForUser, true, kDarkGrey},
               {engine::ControlAccess::HiddenFromUser, false, 0}};
  const uefi::ScopedValue user(engine::post_context.AccessLevel, engine::AccessLevel::User);
  for (const auto& row : cases) {
    ClearTextScreen();
    record.access = row.access;
    TuiMemo memo;
    ASSERT_EQ(memo.Initialize(record), EFI_SUCCESS);
    EXPECT_EQ(memo.tick_countdown(), 5);
    memo.SetText(u"memo");
    memo.SetAttributes(kWhiteOnBlue & kForegroundMask, kWhiteOnBlue & kBackgroundMask);
    memo.SetPosition(2, 3);
    memo.SetDimensions(10, 1);
    memo.Draw();
    FlushScreenBuffer();
    EXPECT_EQ(screen.Shows(u"memo"), row.drawn);
    if (row.drawn) EXPECT_EQ(screen.At(2, 3).attribute & kForegroundMask, row.foreground);
  }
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

TEST_F(VersionLine, IsFilledLanguageByLanguageBeforeTheTitleUntilOneIsMissing) {
  const std::string_view codes = "en-US;fr-FR;de-DE";
  uefi::kPlatformLangCodes.Write(
      {reinterpret_cast<const uint8_t*>(codes.data()), codes.size() + 1});
  engine::LoadLanguageList();
  const auto languages = engine::Languages();
  ASSERT_EQ(languages.size(), 3u);

  static std::vector<std::pair<uint16_t, std::string>> written;
  auto* strings = uefi::Locate<EFI_HII_STRING_PROTOCOL>();
  static decltype(strings->GetString) get;
  static decltype(strings->SetString) set;
  get = std::exchange(strings->GetString,
                      [](auto* self, const char* language, auto handle, EFI_STRING_ID id,
                         char16_t* text, size_t* size, EFI_FONT_INFO** font) {
                        // The title line goes missing once the second language's version line is
                        // written.
                        if (id == str::SetupTitleLine && written.size() >= 3) return EFI_NOT_FOUND;
                        return get(self, language, handle, id, text, size, font);
                      });
  set = std::exchange(strings->SetString,
                      [](auto* self, auto handle, EFI_STRING_ID id, const char* language,
                         const char16_t* text, const EFI_FONT_INFO* font) {
                        written.emplace_back(id, language);
                        return set(self, handle, id, language, text, font);
                      });
  FillTitleAndVersionStrings();
  strings->GetString = get;
  strings->SetString = set;

  using testing::ElementsAre;
  using testing::Pair;
  const std::string first = languages[0].code, second = languages[1].code;
  EXPECT_THAT(written, ElementsAre(Pair(str::VersionLine, first), Pair(str::SetupTitleLine, first),
                                   Pair(str::VersionLine, second)));
}

TEST_F(VersionLine, IsNotWrittenAgainOnceFilled) {
  FillTitleAndVersionStrings();
  const std::u16string version = engine::OwnText(str::VersionLine);
  const std::u16string title = engine::OwnText(str::SetupTitleLine);

  static int writes = 0;
  auto* strings = uefi::Locate<EFI_HII_STRING_PROTOCOL>();
  static decltype(strings->SetString) set;
  set = std::exchange(strings->SetString, [](auto... arguments) {
    ++writes;
    return set(arguments...);
  });
  FillVersionString();
  FillTitleAndVersionStrings();
  strings->SetString = set;

  EXPECT_EQ(writes, 0);
  EXPECT_EQ(engine::OwnText(str::VersionLine), version);
  EXPECT_EQ(engine::OwnText(str::SetupTitleLine), title);
}

TEST_F(VersionLine, IgnoresAVersionThatIsTooShort) {
  EXPECT_EQ(FilledWith(std::string_view("3.05.0042.2024", 12)),
            u"Version 2.17.1246. Copyright (C) 2019 Zeb");
}

}  // namespace
}  // namespace tui
