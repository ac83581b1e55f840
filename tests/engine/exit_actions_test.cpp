#include "engine/exit_actions.h"

#include "engine/engine_state.h"
#include "engine/hooks.h"
#include "engine/messages.h"
#include "engine/setup_run.h"
#include "engine/setup_section_layout.h"
#include "platform/variable_buffer.h"
#include "sandbox/handles.h"
#include "sandbox/memory.h"
#include "tests/support/form_run_fixture.h"
#include "uefi/browser_data.h"
#include "uefi/byte_reader.h"
#include "uefi/global_variables.h"
#include "uefi/handle.h"
#include "uefi/pool.h"

namespace engine {
namespace {

using test::FormDriver;
using test::Settings;
using testing::ElementsAre;

size_t TimesSignalled(const EFI_GUID& signal) {
  return std::ranges::count(sandbox::InstallHistory(), signal);
}

class ExitActionsTest : public test::FormRunFixture {
 protected:
  enum : uint16_t { kSpeed = 1, kMode, kComputed, kUnstored };

  void SetUp() override {
    FormRunFixture::SetUp();
    driver.settings = {.speed = 1, .mode = 1, .big = 1};
    Open([&](auto& forms) {
      forms.Numeric(driver.buffer[&Settings::speed], 1)
          .Id(kSpeed)
          .Default(600)
          .ManufacturingDefault(900);
      forms.Numeric(driver.buffer[&Settings::mode], 1).Id(kMode).Default(2).Interactive();
      forms.Numeric(driver.buffer[&Settings::big], 1)
          .Id(kComputed)
          .ComputedDefault(uefi::forms::This() + 1);
      forms.Numeric(uefi::forms::Unstored(), 1).Id(kUnstored).Default(3);
      forms.OrderedList(driver.buffer[&Settings::order], 1)
          .Options({{1, 4}, {1, 5}})
          .DefaultOrder({5, 4});
    });
    for (uint16_t id = kSpeed; id <= kUnstored; ++id) WriteQuestionNumber(Control(id), 7);
  }
};

TEST_F(ExitActionsTest, DefaultsReachTheCacheButNotTheStores) {
  EXPECT_EQ(LoadDefaultsHook(StandardDefaults, nullptr), EFI_SUCCESS);
  EXPECT_EQ(Cached().speed, 600);
  EXPECT_EQ(Cached().mode, 2);
  EXPECT_EQ(Cached().big, 7u);
  EXPECT_EQ(Cached().order[1], 4);
  EXPECT_EQ(ReadQuestionNumber(Control(kUnstored)), 3u);
  EXPECT_TRUE(driver.routed.empty());
  EXPECT_TRUE(ResetOnExit);
  EXPECT_EQ(TimesSignalled(platform::DefaultsLoadedSignal), 1u);

  LoadDefaultsIntoPages(ManufacturingDefaults, nullptr);
  EXPECT_EQ(Cached().speed, 900);
}

TEST_F(ExitActionsTest, DefaultsLeaveANewPasswordAlone) {
  StandardDefaults[var::kPasswords].assign(kPasswordsVariableSize, 0);
  WriteControlNumber<uint16_t>(var::kPasswords, 0, 0x1234);
  LoadDefaultsIntoPages(StandardDefaults, nullptr);
  EXPECT_EQ(ReadControlNumber<uint16_t>(var::kPasswords), 0x1234);
}

TEST_F(ExitActionsTest, ADriversOwnDefaultWinsUnlessItHasNone) {
  for (auto [answer, expected] : {std::pair{EFI_SUCCESS, 9},
                                  {EFI_NOT_FOUND, 9},
                                  {EFI_DEVICE_ERROR, 9},
                                  {EFI_UNSUPPORTED, 2}}) {
    WriteQuestionNumber(Control(kMode), 7);
    driver.on_callback = [&, status = answer](auto&&...) {
      const Settings defaults{.mode = 9};
      uefi::SetBrowserData(uefi::BytesOf(defaults), driver.guid(), FormDriver::kBufferName);
      return status;
    };
    LoadDefaultsIntoPages(StandardDefaults, nullptr);
    EXPECT_EQ(Cached().mode, expected);
  }
}

TEST_F(ExitActionsTest, PreviousValuesUndoEditsTheLanguageAndThePendingReset) {
  const Bytes language = VarGetValue(var::kLanguage);
  WriteControlNumber<uint16_t>(var::kLanguage, 0, 1);
  ASSERT_NE(VarGetValue(var::kLanguage), language);
  ResetOnExit = true;

  EXPECT_EQ(LoadPreviousValues(Confirm::Yes), EFI_SUCCESS);
  EXPECT_EQ(Cached().speed, 1);
  EXPECT_EQ(VarGetValue(var::kLanguage), language);
  EXPECT_FALSE(ResetOnExit);
  EXPECT_EQ(driver.callbacks.back().action, EFI_BROWSER_ACTION_RETRIEVE);
  EXPECT_EQ(TimesSignalled(platform::ChangesDiscardedSignal), 1u);

  ResetOnExit = SetupSaved = true;
  LoadPreviousValues();
  EXPECT_TRUE(ResetOnExit);
}

TEST_F(ExitActionsTest, DecliningOrAWantOfRoomChangesNothing) {
  answer = platform::kAnswerCancel;
  EXPECT_EQ(LoadPreviousValues(Confirm::Yes), EFI_STATUS{platform::kAnswerCancel});
  EXPECT_EQ(
      LoadDefaultsIntoPages(StandardDefaults, &GetMessageSpec(Message::LoadOptimizedDefaults)),
      EFI_STATUS{platform::kAnswerCancel});
  EXPECT_THAT(messages, ElementsAre("Load Previous Values: Load Previous Values?",
                                    "Load Optimized Defaults: Load Optimized Defaults?"));

  // The orders are copied whole, so their room is asked for before anything changes.
  StandardDefaults[var::kBootOrder] = {2, 0, 1, 0};
  sandbox::pool_fault.FailNth(1);
  EXPECT_EQ(LoadDefaultsHook(StandardDefaults, nullptr), EFI_OUT_OF_RESOURCES);
  sandbox::pool_fault.Clear();
  EXPECT_EQ(Cached().speed, 7);
  EXPECT_FALSE(ResetOnExit);
  EXPECT_EQ(TimesSignalled(platform::DefaultsLoadedSignal), 0u);
}

class VariableBufferTest : public ExitActionsTest {
 protected:
  void SetUp() override {
    ExitActionsTest::SetUp();
    InvokeHook(HOOK_SETUP_DATA_READY_LATE);
    protocol = uefi::Locate<platform::VariableBufferProtocol>();
    ASSERT_TRUE(protocol);
  }

  Settings* Find(const EFI_GUID& guid) {
    void* data = nullptr;
    uint64_t size = 0;
    protocol->FindVariableBuffer(FormDriver::kBufferName, &guid, &data, &size);
    return size == sizeof(Settings) ? static_cast<Settings*>(data) : nullptr;
  }

  platform::VariableBufferProtocol* protocol = nullptr;
};

TEST_F(VariableBufferTest, TheBoardEditsTheCacheInPlaceWhileThereIsOne) {
  EXPECT_EQ(Find(EFI_GUID{}), nullptr);
  Find(driver.guid())->speed = 42;
  EXPECT_EQ(ReadQuestionNumber(Control(kSpeed)), 42u);
  protocol->LoadStandardDefaults();
  EXPECT_EQ(Find(driver.guid())->speed, 600);

  EndSetupRun();
  EXPECT_EQ(Find(driver.guid()), nullptr);
}

TEST_F(VariableBufferTest, TheCacheAndTheVariableListGoByTheSameIndex) {
  const VariableIndex index = Control(kSpeed).variable;
  platform::CacheAndVariableList view{};
  ASSERT_EQ(protocol->GetCacheAndVariableList(&view), EFI_SUCCESS);
  const auto* list = static_cast<const uint32_t*>(view.variables);
  const auto* record = reinterpret_cast<const section::VariableRecord*>(
      static_cast<const uint8_t*>(view.variables) + list[1 + index]);
  EXPECT_EQ(list[0], CurrentValues.size());
  EXPECT_EQ(std::u16string(record->name), FormDriver::kBufferName);
  EXPECT_EQ(view.cache[index].data[0], 7);

  const Settings stored{.speed = 5};
  EXPECT_EQ(protocol->VarSetValue(index, &stored, sizeof(stored)), EFI_SUCCESS);
  uint64_t size = 0;
  const uefi::PoolPtr copy(static_cast<Settings*>(protocol->VarGetValue(index, &size)));
  EXPECT_EQ(size, sizeof(Settings));
  EXPECT_EQ(copy->speed, 5);
}

TEST_F(VariableBufferTest, EachSetupRunSignalsAndMessagesComeFromTheCallersStrings) {
  InvokeHook(HOOK_SETUP_DATA_READY_LATE);
  EXPECT_EQ(TimesSignalled(platform::VariableBufferReadySignal), 2u);

  const MessageSpec message{
      .title = 1, .strings = reinterpret_cast<uintptr_t>(driver.hii_handle()), .text = 2};
  answer = platform::kAnswerCancel;
  EXPECT_EQ(protocol->ShowVbpMessage(&message, platform::MessageBoxType::YesNo), answer);
  EXPECT_THAT(messages, ElementsAre("English: Test forms"));
}

}  // namespace
}  // namespace engine
