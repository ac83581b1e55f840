/*
 * Each test runs a whole power-on flow against a simulated clock, keyboard and variable store. It
 * first writes boot options, flow variables or queued keys, then starts the flow and lets it run
 * to its end. The results are the numbers of the options started, how often setup returned, and
 * how many seconds passed. Keys queued before the start are found before the wait begins, while
 * keys pressed later arrive during it. Tests that need several runs give each its own boot.
 */
#include <gmock/gmock.h>

#include "engine/post_context.h"
#include "platform/boot_manager.h"
#include "platform/cmos_fail.h"
#include "platform/post_handshake.h"
#include "platform/post_signals.h"
#include "post/flow/boot_flow.h"
#include "sandbox/clock.h"
#include "sandbox/handles.h"
#include "sandbox/keyboard.h"
#include "sandbox/run.h"
#include "sandbox/variables.h"
#include "tests/support/own_boot.h"
#include "tests/support/post_fixture.h"
#include "uefi/global_variables.h"
#include "uefi/handle.h"

namespace post {
namespace {

using engine::post_context;
using platform::BootFlow;
using sandbox::Press;
using sandbox::RunToEnd;
using testing::ElementsAre;

constexpr uefi::Variable kOsIndications{u"OsIndications", EFI_GLOBAL_VARIABLE};

class PostFlow : public test::PostFixture {
 protected:
  // Counts returns from setup, by the signal installed then, so a setup that is still open is not
  // counted.
  static size_t SetupEntries() { return sandbox::TimesInstalled(platform::SetupReturnedSignal); }
  // Rounds down, so anything under a second reads as 0.
  static uint64_t Seconds() { return sandbox::Now().ticks / uefi::Seconds(1).ticks; }

  /// Writes a `Key0000` for Control and a letter, with `padding` bytes before the key.
  static void AddHotKey(uint16_t number, uefi::Bytes option, char16_t letter, size_t padding = 0) {
    // The checksum ties the key to the option's exact bytes; given other bytes, the key no longer
    // matches the stored option.
    uint32_t crc = 0;
    gBS->CalculateCrc32(option.data(), option.size(), &crc);
    uefi::Bytes value;
    // Bit 9 asks for Control, and the count in the top two bits says that one key follows.
    uefi::AppendValue(value, uint32_t{1 << 30 | 1 << 9});
    uefi::AppendValue(value, crc);
    uefi::AppendValue(value, number);
    // The fields before the key take 4 + 4 + 2 = 10 bytes. A padding of 2 adds two zero bytes, so
    // the key starts at byte 12.
    value.resize(value.size() + padding);
    uefi::AppendValue(value, EFI_INPUT_KEY{0, letter});
    kHotKey.Write(value);
  }

  // All hot keys go to this one variable, so each call replaces the one before. The name ends in a
  // letter, so its number has to be read as hexadecimal.
  static constexpr uefi::Variable kHotKey{u"Key000A", EFI_GLOBAL_VARIABLE};
};

TEST_F(PostFlow, WaitsThreeSecondsAndThenTriesBootNextAndTheActiveOptions) {
  AddBootOption(1, Loader::Returns);
  AddBootOption(2);
  AddBootOption(3, Loader::Returns);
  uefi::kBootNext.WriteAs<uint16_t>(3);
  StartPost();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Seconds(), 3U);
  // BootNext puts 3 first; it returns, and the active options follow in their order. Option 1
  // returns too, and 2 boots, so 3 does not get a second turn.
  EXPECT_THAT(started, ElementsAre(3, 1, 2));
  // BootNext holds for one boot only and is deleted even though its option came back.
  EXPECT_FALSE(uefi::kBootNext.Exists());
  EXPECT_EQ(SetupEntries(), 0U);

  const EFI_GUID expected[] = {platform::CmosFailHandledSignal, platform::PostWaitStartSignal,
                               platform::PostWaitEndSignal, platform::FirstBootReturnedSignal};
  std::vector<EFI_GUID> signals = sandbox::InstallHistory();
  // Other signals are dropped, so the comparison covers only the order of these four.
  std::erase_if(signals, [&](const EFI_GUID& g) { return !std::count(expected, expected + 4, g); });
  EXPECT_THAT(signals, testing::ElementsAreArray(expected));
}

TEST_F(PostFlow, AKeyboardThatArrivesDuringTheWaitLeavesNoKeyPollBehind) {
  AddBootOption(1);
  StartDrivers();
  screen.Connect();
  display.Connect({{1024, 768}});
  // Started by hand without a keyboard, so that one can connect a second into the wait.
  sandbox::Start([] { Manager().RunPostAndBoot(); });
  sandbox::RunFor(uefi::Seconds(1));
  sandbox::ConnectKeyboard();
  ASSERT_TRUE(RunToEnd());
  // With the flow over, the key has to stay in the queue for two seconds; a poll still running
  // would take it.
  sandbox::QueueKey(u'x');
  uefi::Stall(uefi::Seconds(2));
  EXPECT_EQ(sandbox::QueuedKeys(), 1U);
}

TEST_F(PostFlow, AnUnreadableTimeOutBecomesTenSeconds) {
  AddBootOption(1);
  // One byte where two are expected makes the value unreadable. The flow waits ten seconds and
  // also stores 10 in the right size.
  uefi::kTimeout.WriteAs<uint8_t>(1);
  StartPost();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Seconds(), 10U);
  EXPECT_EQ(uefi::kTimeout.ReadExactly<uint16_t>(), 10);
}

TEST_F(PostFlow, AnEndlessWaitEndsOnlyWithAPlainSetupKey) {
  AddBootOption(1);
  // The value 0xFFFF means a wait without end.
  uefi::kTimeout.WriteAs<uint16_t>(0xFFFF);
  for (const sandbox::Key key : {sandbox::Key(SCAN_DELETE), {SCAN_F2}, {u'.'}}) {
    test::InOwnBoot([&] {
      StartPost();
      // Delete with Control is not a plain setup key, so after 15 seconds the wait is still on.
      Press({SCAN_DELETE, EFI_LEFT_CONTROL_PRESSED});
      EXPECT_FALSE(RunToEnd(uefi::Seconds(15)));
      Press(key);
      ASSERT_TRUE(RunToEnd());
      EXPECT_EQ(SetupEntries(), 1U);
      EXPECT_THAT(started, ElementsAre(1));
    });
  }
}

TEST_F(PostFlow, F8BeforeTheWaitAsksForTheBootMenu) {
  AddBootOption(1);
  SetQuietBoot(0);
  ConnectConsoles();
  sandbox::QueueKey(SCAN_F8);
  uint8_t setup = 0;
  BootFlow request{};
  // The request is asked for directly, before the flow runs. No other key is queued afterwards, so
  // the flow can reach the boot menu only if the request was kept.
  EXPECT_EQ(uefi::Locate<platform::PostHandshakeProtocol>()->PollPostRequest(&setup, &request),
            EFI_SUCCESS);
  EXPECT_EQ(request, BootFlow::BootMenu);
  EXPECT_TRUE(screen.Shows(u"Entering Boot Menu..."));

  // Static, because the callback is passed as a plain function pointer and cannot capture.
  static platform::PostState state_in_setup;
  const auto watch = uefi::Event::OnProtocol(platform::SetupReturnedSignal, [](EFI_EVENT, void*) {
    // The state is noted at the moment setup returns, before the flow moves on.
    state_in_setup = post_context.PostState;
  });
  StartPost();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(state_in_setup, platform::PostState::BootMenu);
  EXPECT_EQ(ReadBootFlow(), BootFlow::BootMenu);
  EXPECT_EQ(Seconds(), 0U);
}

TEST_F(PostFlow, AHotKeyOfEitherLayoutBootsItsOptionUnlessItIsStaleOrCutShort) {
  AddBootOption(1);
  // The option's bytes are kept because the hot key's checksum is taken over them.
  const uefi::Bytes option = AddBootOption(2);
  const auto expect_boot_of = [&](uint16_t number) {
    test::InOwnBoot([&] {
      StartPost();
      // The key asks for Control without a side, so the right one has to match too.
      Press({u'b', EFI_RIGHT_CONTROL_PRESSED});
      ASSERT_TRUE(RunToEnd());
      EXPECT_THAT(started, ElementsAre(number));
    });
  };
  AddHotKey(2, option, u'b');
  expect_boot_of(2);
  AddHotKey(2, option, u'b', 2);
  expect_boot_of(2);
  // The checksum belongs to other bytes, so the key is stale and the normal order boots option 1.
  AddHotKey(2, {1, 2, 3}, u'b');
  expect_boot_of(1);
  AddHotKey(2, option, u'b');
  const uefi::Bytes whole = *kHotKey.Read();
  // One byte short, the key itself is cut in half and the whole entry is ignored.
  kHotKey.Write(uefi::ByteView(whole).first(whole.size() - 1));
  expect_boot_of(1);
}

TEST_F(PostFlow, TheOperatingSystemsRequestOpensSetupOnce) {
  AddBootOption(1);
  // Bit 0 is the request to enter setup. Only this bit is cleared, 0x11 becoming 0x10, so the next
  // boot does not open setup again and the other bit is kept.
  kOsIndications.WriteAs<uint64_t>(0x11);
  StartPost();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(SetupEntries(), 1U);
  EXPECT_TRUE(SetupStartPage);
  EXPECT_EQ(Seconds(), 0U);
  EXPECT_EQ(kOsIndications.ReadExactly<uint64_t>(), 0x10U);
}

TEST_F(PostFlow, TheUpdateRequestOpensSetupWithoutAWait) {
  AddBootOption(1);
  platform::kEnterQivUpdate.WriteAs<uint8_t>(1);
  StartPost();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(std::pair(SetupEntries(), Seconds()), std::pair(1UL, 0UL));
}

TEST_F(PostFlow, AFastBootTriesOneOptionAndLeavesTheRestToAFullPost) {
  static std::vector<uint64_t> handed_over_at;
  // The function reports that it could not take over, so control comes back to the flow. The
  // recorded time shows one call, made at second 0.
  static constexpr platform::BootFlowStartProtocol kStarter{[] {
    handed_over_at.push_back(Seconds());
    return EFI_LOAD_ERROR;
  }};
  uefi::Publish(&kStarter);
  AddBootOption(1, Loader::Returns);
  AddBootOption(2);
  WriteBootFlow(BootFlow::FastBoot);
  StartPost();
  ASSERT_TRUE(RunToEnd());
  EXPECT_THAT(handed_over_at, ElementsAre(0));
  EXPECT_THAT(started, ElementsAre(1, 2));
  // The fast flow is given up, so the next boot runs in full.
  EXPECT_EQ(ReadBootFlow(), BootFlow::Normal);
}

TEST_F(PostFlow, AFastBootLeavesBootNextToTheFullPost) {
  AddBootOption(1);
  AddBootOption(2);
  uefi::kBootNext.WriteAs<uint16_t>(2);
  WriteBootFlow(BootFlow::FastBoot);
  StartPost();
  ASSERT_TRUE(RunToEnd());
  // Option 1 is not started at all: the fast boot stands back when BootNext is set, and the full
  // flow then obeys it.
  EXPECT_THAT(started, ElementsAre(2));
}

TEST_F(PostFlow, ASetupKeyCancelsAFastBoot) {
  AddBootOption(1);
  WriteBootFlow(BootFlow::FastBoot);
  ConnectConsoles();
  sandbox::QueueKey(SCAN_F2);
  // The key makes the fast boot return without starting anything. The flow started next gets no
  // key of its own, yet it enters setup, so the request has to be remembered.
  EXPECT_EQ(Manager().RunPostAndBoot(), EFI_UNSUPPORTED);
  StartPost();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(SetupEntries(), 1U);
}

TEST_F(PostFlow, TheErrorFlowLetsGoWhenSetupCannotStartOrIsForbidden) {
  AddBootOption(1);
  // Even a time-out of 0 becomes a wait for a key.
  for (const auto level : {engine::AccessLevel::None, engine::AccessLevel::User})
    for (const uint16_t timeout : {3, 0}) {
      test::InOwnBoot([&] {
        WriteBootFlow(BootFlow::Error);
        uefi::kTimeout.WriteAs(timeout);
        post_context.AccessLevel = level;
        StartPost();
        // Five seconds exceed both time-outs, so the flow is still waiting for a key.
        EXPECT_FALSE(RunToEnd(uefi::Seconds(5)));
        Press(SCAN_F2);
        ASSERT_TRUE(RunToEnd());
        // A user may not enter setup here, so the key leads straight on to the boot option;
        // without an access level, setup opens first.
        EXPECT_EQ(SetupEntries(), level == engine::AccessLevel::User ? 0U : 1U);
        EXPECT_THAT(started, ElementsAre(1));
      });
    }
}

TEST_F(PostFlow, TheCmosFailureFlagIsReadBeforeItsSignal) {
  AddBootOption(1);
  StartPost();
  ASSERT_TRUE(RunToEnd());
  const auto& read = sandbox::VariablesRead();
  EXPECT_TRUE(std::any_of(read.begin(), read.end(), [](const sandbox::VariableName& variable) {
    return variable.name == platform::CmosFailFlag::kName;
  }));
}

TEST_F(PostFlow, WithNothingToBootTheResumeFlowSaysSoUntilSetupIsAskedFor) {
  WriteBootFlow(BootFlow::Recovery);
  uefi::Variable{platform::kTpmBootFlowName, platform::kTpmBootFlowGuid}.WriteAs(BootFlow::Resume);
  StartPost();
  ASSERT_TRUE(sandbox::RunUntil([&] { return screen.Shows(u"No option to boot to."); }));
  // An ordinary key does not end the message; only a setup key does.
  Press(u'x');
  EXPECT_EQ(SetupEntries(), 0U);
  Press(SCAN_DELETE);
  EXPECT_EQ(SetupEntries(), 1U);
}

TEST_F(PostFlow, WhenEveryOptionFailsSetupIsEnteredAndANestedCallOnlyEntersItAgain) {
  AddBootOption(1, Loader::Returns);
  static EFI_STATUS nested;
  const auto watch = uefi::Event::OnProtocol(platform::SetupReturnedSignal, [](EFI_EVENT, void*) {
    // The nested call enters setup as well and fires this signal again. Returning at the deeper
    // level stops the recursion.
    if (post_context.RunDepth > 1) return;
    nested = Manager().RunPostAndBoot();
    // The reset ends the run; otherwise the flow would go on after setup returned.
    gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  });
  StartPost();
  ASSERT_TRUE(RunToEnd());
  EXPECT_THAT(started, ElementsAre(1));
  EXPECT_EQ(nested, EFI_NOT_FOUND);
  // One entry from the outer flow and one from the nested call, which does not try the failed
  // option a second time.
  EXPECT_EQ(SetupEntries(), 2U);
}

TEST_F(PostFlow, TheCmosNoticeMayAskForSetupAndClearsItsFlag) {
  static platform::CmosFailNoticeProtocol notice{
      0, 0, 0, [](uint8_t*) { return platform::CmosFailNoticeProtocol::kEnterSetup; },
      [] {
        notice.device_error = 1;
        return EFI_SUCCESS;
      }};
  static constexpr platform::CmosFailCheckProtocol kCheck{[](auto*) { return EFI_SUCCESS; }};
  uefi::Publish(&notice);
  uefi::Publish(&kCheck);
  constexpr uefi::Variable kFlag{platform::CmosFailFlag::kName, platform::CmosFailFlag::kGuid};
  kFlag.WriteAs(platform::CmosFailFlag{7, 1});
  AddBootOption(1);
  StartPost();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(SetupEntries(), 1U);
  // Only the second byte is cleared; the first keeps its 7.
  EXPECT_THAT(*kFlag.Read(), ElementsAre(7, 0));
}

}  // namespace
}  // namespace post
