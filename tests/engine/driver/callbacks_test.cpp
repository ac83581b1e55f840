#include "engine/driver/callbacks.h"

#include "engine/conditions.h"
#include "engine/hii_strings.h"
#include "engine/password_store.h"
#include "post/security/passwords.h"
#include "tests/support/form_run_fixture.h"

namespace engine {
namespace {

using namespace uefi::forms;
using test::DriverCall;
using test::Settings;
using testing::ElementsAre;
using uefi::ifr::ValueType;

constexpr auto kChanging = EFI_BROWSER_ACTION_CHANGING;
constexpr auto kChanged = EFI_BROWSER_ACTION_CHANGED;

class CallbacksTest : public test::FormRunFixture {
 protected:
  void OpenBoxWithDependentRows() {
    const auto enabled = driver.buffer[&Settings::enabled];
    Open([&](auto& forms) {
      forms.CheckBox(enabled, 1).Id(1).Interactive();
      forms.SuppressIf(enabled == 0, [&] { forms.Action(1).Id(2); });
      forms.GrayOutIf(enabled == 1, [&] { forms.Action(1).Id(3); });
    });
  }
};

TEST_F(CallbacksTest, TickingABoxCallsChangingThenChangedAndRearrangesTheRows) {
  OpenBoxWithDependentRows();
  EXPECT_EQ(CheckControlCondition(Control(2)), ConditionResult::Suppressed);
  EXPECT_EQ(CheckControlCondition(Control(3)), ConditionResult::None);
  std::vector<int> cached_during_calls;
  driver.on_callback = [&](auto&&...) {
    cached_during_calls.push_back(Cached().enabled);
    return EFI_SUCCESS;
  };

  EXPECT_EQ(Edit(1, 1), EFI_SUCCESS);
  EXPECT_THAT(driver.callbacks, ElementsAre(DriverCall{kChanging, 1, ValueType::Boolean, 1},
                                            DriverCall{kChanged, 1, ValueType::Boolean, 1}));
  EXPECT_THAT(cached_during_calls, ElementsAre(0, 1));
  EXPECT_EQ(CheckControlCondition(Control(2)), ConditionResult::None);
  EXPECT_EQ(CheckControlCondition(Control(3)), ConditionResult::GrayedOut);
}

TEST_F(CallbacksTest, EveryErrorButNotFoundPutsTheOldValueBack) {
  OpenBoxWithDependentRows();
  for (EFI_STATUS answer : {EFI_INVALID_PARAMETER, EFI_UNSUPPORTED, EFI_NOT_FOUND}) {
    driver.callbacks.clear();
    driver.on_callback = [&](auto&&...) { return answer; };
    EXPECT_EQ(Edit(1, 1), answer);
    EXPECT_EQ(Cached().enabled, answer == EFI_NOT_FOUND);
    EXPECT_EQ(driver.callbacks.size(), 1u);
  }
}

TEST_F(CallbacksTest, TheDriverMayCorrectNumbersTextsAndLongOrders) {
  Open([&](auto& forms) {
    forms.Numeric(driver.buffer[&Settings::speed], 1).Id(1).Interactive();
    forms.String(driver.buffer[&Settings::name], 1).Id(2).Interactive();
    forms.OrderedList(driver.buffer[&Settings::order], 1).Id(3).Interactive().Option(1, 1);
  });
  uint16_t carrier = 0;
  driver.on_callback = [&](const DriverCall& call, EFI_IFR_TYPE_VALUE& value, auto&) {
    if (call.action != kChanging) return EFI_SUCCESS;
    if (call.type == ValueType::Uint16) value.u16 = 100;
    if (call.type == ValueType::Buffer) reinterpret_cast<uint16_t*>(&value)[15] = 7;
    if (call.type == ValueType::String) {
      carrier = value.string;
      const std::u16string text = HiiText(driver.hii_handle(), carrier);
      PutHiiString(driver.hii_handle(), carrier, "en-US", text + u" the Great and Wise");
    }
    return EFI_SUCCESS;
  };

  Edit(1, 5000);
  Edit(2, uefi::TerminatedBytes(u"Jo"));
  Edit(3, 1);
  const Settings cached = Cached();
  EXPECT_EQ(cached.speed, 100);
  EXPECT_EQ(uefi::WideTextIn(uefi::BytesOf(cached.name)), u"Jo the Great");
  EXPECT_EQ(cached.order[0], 1);
  EXPECT_EQ(cached.order[15], 7);
  EXPECT_EQ(HiiText(driver.hii_handle(), carrier), u"");
}

TEST_F(CallbacksTest, AQuestionWithoutStorageChangesNoVariable) {
  Open([&](auto& forms) { forms.Numeric(Unstored<uint16_t>(), 1).Id(1).Interactive(); });
  const VariableCache before = CurrentValues;
  Edit(1, 0x1234);
  driver.on_callback = [](auto&&...) { return EFI_ACCESS_DENIED; };
  Edit(1, 0x5678);
  EXPECT_EQ(ReadQuestionNumber(Control(1)), 0x1234u);
  EXPECT_EQ(CurrentValues, before);
}

TEST_F(CallbacksTest, AStoredPasswordIsEncodedExactlyOnce) {
  Open([&](auto& forms) { forms.Password(Field<char16_t[20]>(1, 0), 1).Id(1).Interactive(); });
  ControlInfo& password = Control(1);
  password.variable = var::kPasswords;
  Bytes typed = uefi::TerminatedBytes(u"secret");
  typed.resize(IfrGetStorageWidth(password.opcode));
  const auto stored = [&] {
    return uefi::ToBytes(CachedVariable(var::kPasswords).first(typed.size()));
  };
  std::u16string shown;
  driver.on_callback = [&](auto&, EFI_IFR_TYPE_VALUE& value, auto&) {
    shown = HiiText(driver.hii_handle(), value.string);
    return EFI_SUCCESS;
  };

  SavePendingValue(&password, typed);
  Edit(1, EncodePasswordCopy(u"secret", typed.size()));
  EXPECT_EQ(shown, u"secret");
  EXPECT_NE(stored(), typed);
  EXPECT_TRUE(post::VerifyPassword(u"secret", stored()));

  for (auto action : {CallbackAction::Retrieve, CallbackAction::Changing}) {
    CallControlCallback(password, action);
    EXPECT_TRUE(post::VerifyPassword(u"secret", stored()));
  }
}

TEST_F(CallbacksTest, APassCallsEveryInteractiveQuestionAndFormOpenCarriesNoValue) {
  driver.settings.mode = 4;
  Open([&](auto& forms) {
    forms.Numeric(driver.buffer[&Settings::mode], 1).Id(1).Interactive();
    forms.Numeric(driver.buffer[&Settings::speed], 1).Id(2);
    forms.Link(1, 1).Id(3).Interactive();
  });
  RunCallbackPass(CallbackAction::FormOpen);
  RunCallbackPass(CallbackAction::Retrieve);
  EXPECT_THAT(driver.callbacks,
              ElementsAre(DriverCall{EFI_BROWSER_ACTION_FORM_OPEN, 1, ValueType::Undefined, 0},
                          DriverCall{EFI_BROWSER_ACTION_FORM_OPEN, 3, ValueType::Undefined, 0},
                          DriverCall{EFI_BROWSER_ACTION_RETRIEVE, 1, ValueType::Uint8, 4},
                          DriverCall{EFI_BROWSER_ACTION_RETRIEVE, 3, ValueType::Ref, 0}));
  EXPECT_EQ(CallControlCallback(Control(1), CallbackAction{5}), EFI_UNSUPPORTED);
}

TEST_F(CallbacksTest, ADriverMayRemoveItsFormsFromInsideACallback) {
  OpenBoxWithDependentRows();
  driver.on_callback = [&](auto&&...) {
    driver.Remove();
    return EFI_SUCCESS;
  };
  Edit(1, 1);
  EXPECT_EQ(driver.callbacks.size(), 1u);
}

}  // namespace
}  // namespace engine
