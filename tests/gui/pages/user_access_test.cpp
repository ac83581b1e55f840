// What the dashboard, the fan page and the front page let somebody change who gave the user
// password, when both passwords are installed.

#include "gui/pages/board/user_access.h"

#include <gmock/gmock.h>

#include "engine/builtin_variables.h"
#include "engine/front_end.h"
#include "engine/hii_strings.h"
#include "engine/password_store.h"
#include "engine/post_context.h"
#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "gui/pages/board/cached_settings.h"
#include "gui/pages/board/tuning_mode.h"
#include "gui/pages/dashboard/dashboard.h"
#include "gui/pages/tree/item_table.h"
#include "gui/pages/tree/show_page.h"
#include "platform/fans/fan_presets.h"
#include "platform/passwords.h"
#include "sandbox/run.h"
#include "tests/support/load_options.h"
#include "tests/support/setup_fixture.h"
#include "uefi/byte_reader.h"
#include "uefi/format.h"
#include "uefi/text.h"
#include "utilities/fans/fan_page_layout.h"

namespace gui {
namespace {

using engine::AccessLevel;
using engine::ControlAccess;

constexpr char16_t kUser[] = u"user";
constexpr char16_t kAdministrator[] = u"admin";

platform::PasswordField Encoded(std::u16string_view password) {
  return *uefi::ReadAt<platform::PasswordField>(
      engine::EncodePasswordCopy(password, sizeof(platform::PasswordField)));
}

/// The password is asked for on entering setup, which a user may then enter.
class UserAccess : public test::SetupFixture, public testing::WithParamInterface<AccessLevel> {
 protected:
  UserAccess() { board_switches += " password-on-request"; }

  void SetUp() override {
    platform::ZebKwoSetup::kVariable.WriteAs(
        platform::ZebKwoSetup{Encoded(kUser), Encoded(kAdministrator), 0});
    test::Order order;
    for (uint16_t number = 0; number < 3; ++number) {
      test::StoreOption(uefi::Format(u"Boot%04X", number).c_str(),
                        {uefi::Format(u"Disk %d", number), 1});
      order.push_back(number);
    }
    test::StoreOrder(order);

    StartPost();
    sandbox::QueueKey(SCAN_DELETE);
    ASSERT_TRUE(sandbox::RunUntil([&] { return screen.Shows(u"Enter Password"); }));
    sandbox::Type(std::u16string(IsUser() ? kUser : kAdministrator) + u"\r");
    ASSERT_TRUE(sandbox::RunUntil(IsInSetup));
    Settle();
    ASSERT_EQ(engine::post_context.AccessLevel, GetParam());
  }

  static bool IsUser() { return GetParam() == AccessLevel::User; }

  /// What a user gets of a page's control where the advanced mode gives them `limited`.
  static ControlState Expected(ControlState limited) {
    return IsUser() ? limited : ControlState::Normal;
  }

  /// Gives the rows with that prompt access bits, as a board may.
  static void Limit(std::u16string_view prompt, ControlAccess access) {
    bool found = false;
    for (const engine::PageInfo& page : engine::Pages()) {
      for (engine::ControlInfo* control : page.controls) {
        if (engine::HiiText(control->handle, control->prompt) != prompt) continue;
        control->access = access;
        found = true;
      }
    }
    EXPECT_TRUE(found) << uefi::Narrow(prompt);
  }

  static PageNode& NodeShowing(std::u16string_view text) {
    return *FindNode(*ShownPage(), [&](const PageNode& node) {
      return node.view && node.data.shown_value.Text() == text;
    });
  }

  static test::Order CachedOrder() {
    return uefi::ReadArray<uint16_t>(engine::CachedVariable(engine::var::kBootOrder));
  }
};

TEST_P(UserAccess, TheTuningModeIsGreyedOutWithTheOverclockingRows) {
  Press(SCAN_F7);
  ASSERT_EQ(ShownPage(), Dashboard());
  EXPECT_EQ(NodeShowing(u"Normal").data.shown_state, Expected(ControlState::Disabled));
  ClickOn(u"Normal");
  Press(SCAN_F7);
  EXPECT_EQ(GetTuningMode(), IsUser() ? TuningMode::Normal : TuningMode::Optimal);
}

TEST_P(UserAccess, TheBootOrderTheFansAndTheShellFollowTheirRowsAccessBits) {
  Limit(u"Boot Option #%d", ControlAccess::GrayedForUser);
  Limit(u"CPU Fan Control", ControlAccess::GrayedForUser);
  Limit(u"Launch EFI Shell", ControlAccess::HiddenFromUser);

  Press(SCAN_F7);
  EXPECT_EQ(NodeShowing(u"Disk 2").data.shown_state, Expected(ControlState::Disabled));
  Drag(CenterOf(NodeShowing(u"Disk 2").view), CenterOf(NodeShowing(u"Disk 0").view));
  Press(SCAN_F7);
  EXPECT_EQ(CachedOrder()[0], IsUser() ? 0 : 2);

  Press(SCAN_F6);
  using utilities::FanItem;
  const PageNode& turbo = *FindNodeById(*ShownPage(), FanItem::Turbo);
  EXPECT_EQ(turbo.data.shown_state, Expected(ControlState::Disabled));
  EXPECT_EQ(FindNodeById(*ShownPage(), FanItem::OptimizeAll)->data.shown_state,
            Expected(ControlState::Disabled));
  ClickOn(u"Turbo");
  const auto turbo_chosen = CachedSettings<platform::Brisa>()->fans[platform::kCpuFan].profile ==
                            static_cast<uint8_t>(platform::FanProfile::Turbo);
  EXPECT_EQ(turbo_chosen, !IsUser());
  Press(SCAN_ESC);

  engine::front_end::LeaveCurrentPage();
  Settle();
  ClickOn(u"Ok");
  ASSERT_TRUE(Shows(u"Start"));
  EXPECT_EQ(IsUser(), !Shows(u"Shell"));
}

TEST_P(UserAccess, TheLanguageAndLightingButtonsFollowTheirRows) {
  Limit(u"System Language", ControlAccess::HiddenFromUser);
  Limit(u"LEDs While Running", ControlAccess::GrayedForUser);
  Press(SCAN_F7);
  EXPECT_EQ(NodeShowing(u"English").data.shown_state, Expected(ControlState::Hidden));
  EXPECT_EQ(NodeShowing(u"Vyre ON/OFF(F4)").data.shown_state, Expected(ControlState::Disabled));
  Press(SCAN_F4);
  EXPECT_EQ(ShownPage() == Dashboard(), IsUser());
}

TEST_P(UserAccess, TheBootMenuOfTheDashboardIsTheAdministratorsAlone) {
  const auto menu_shows = [] { return std::ranges::count(Texts(), u"Boot Menu") > 0; };
  Press(SCAN_F7);
  ASSERT_EQ(ShownPage(), Dashboard());
  ClickOn(u"Boot Menu(F8)");
  EXPECT_EQ(menu_shows(), !IsUser());
  if (!IsUser()) ClickOn(u"Cancel");
  Press(SCAN_F8);
  EXPECT_EQ(menu_shows(), !IsUser());
  EXPECT_TRUE(started.empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, UserAccess,
                         testing::Values(AccessLevel::User, AccessLevel::Administrator));

}  // namespace
}  // namespace gui
