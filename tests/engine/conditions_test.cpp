#include "engine/conditions.h"

#include "engine/ifr/control_copy.h"
#include "engine/ifr/value_width.h"
#include "engine/post_context.h"
#include "engine/setup_data.h"
#include "tests/support/form_run_fixture.h"

namespace engine {
namespace {

using namespace uefi::forms;
using test::Settings;
using testing::ElementsAre;
using uefi::ifr::Op;
using enum ConditionResult;

class ConditionsTest : public test::FormRunFixture {
 protected:
  ConditionResult Check(uint16_t question) { return CheckControlCondition(Control(question)); }

  std::vector<ConditionResult> Checks() {
    std::vector<ConditionResult> results;
    for (const ControlInfo* control : Pages()[Control(1).page].controls) {
      if (!control->opcode) results.push_back(CheckControlCondition(*control));
    }
    return results;
  }
};

TEST_F(ConditionsTest, HidingBeatsGrayingOutAtAnyDepth) {
  Open([&](auto& forms) {
    const auto row = [&](uint16_t id) { return [&forms, id] { forms.Action(1).Id(id); }; };
    forms.SuppressIf(true, [&] { forms.GrayOutIf(true, row(1)); });
    forms.GrayOutIf(true, [&] {
      forms.SuppressIf(true, row(2));
      forms.SuppressIf(false, row(3));
    });
    forms.SuppressIf(false, [&] {
      forms.DisableIf(true, row(4));
      row(5)();
      forms.Subtitle(1, [&] { forms.GrayOutIf(7, row(6)); });
      forms.SuppressIf(true, [] {});
    });
    forms.SuppressIf(Apply(Op::Undefined), row(7));
    forms.SuppressIf(Apply(Op::Not), [&] { forms.GrayOutIf(true, row(8)); });
    std::function<void(int)> nest = [&](int depth) {
      forms.SuppressIf(depth == 0, [&] { depth == 0 ? row(9)() : nest(depth - 1); });
    };
    nest(80);
  });

  std::vector<ConditionResult> results;
  for (uint16_t id = 1; id <= 9; ++id) results.push_back(Check(id));
  EXPECT_THAT(results, ElementsAre(Suppressed, Suppressed, GrayedOut, Suppressed, None, GrayedOut,
                                   None, GrayedOut, Suppressed));
}

TEST_F(ConditionsTest, TheVariableOfTheFirstComparisonOfASuppressOrGrayOut) {
  driver.Publish([&](auto& forms) {
    const auto enabled = driver.buffer[&Settings::enabled];
    forms.Form(1, 1, [&] {
      forms.SuppressIf(enabled == 0, [&] { forms.Action(1).Id(2); });
      forms.GrayOutIf(!(enabled == 1), [&] { forms.Action(1).Id(3); });
      forms.DisableIf(enabled == 0, [&] { forms.Action(1).Id(4); });
      forms.SuppressIf(enabled > 0, [&] { forms.Action(1).Id(5); });
      forms.Action(1).Id(6);
    });
    forms.Form(2, 1, [&] { forms.CheckBox(enabled, 1).Id(1); });
  });
  Open();
  const VariableIndex store = Control(1).variable;
  ASSERT_NE(store, 0u);
  std::vector<VariableIndex> found;
  for (uint16_t id = 2; id <= 6; ++id) found.push_back(GetConditionVariableIndex(Control(id)));
  EXPECT_THAT(found, ElementsAre(store, store, 0u, 0u, 0u));
}

TEST_F(ConditionsTest, AConditionAroundAFormReachesItsControls) {
  driver.Publish([&](auto& forms) {
    forms.GrayOutIf(true, [&] {
      forms.Form(1, 1, [&] { forms.SuppressIf(true, [&] { forms.Action(1).Id(1); }); });
      forms.Form(2, 1, [&] { forms.Action(1).Id(2); });
    });
  });
  Open();
  EXPECT_EQ(Check(1), Suppressed);
  EXPECT_EQ(Check(2), GrayedOut);
}

TEST_F(ConditionsTest, AccessBitsReplaceTheConditions) {
  Open([&](auto& forms) { forms.SuppressIf(true, [&] { forms.Action(1).Id(1); }); });
  const auto seen = [&](ControlAccess access, AccessLevel level) {
    Control(1).access = access;
    post_context.AccessLevel = level;
    return Check(1);
  };
  EXPECT_EQ(seen(ControlAccess::Everyone, AccessLevel::User), None);
  EXPECT_EQ(seen(ControlAccess::GrayedForUser, AccessLevel::User), GrayedOut);
  EXPECT_EQ(seen(ControlAccess::HiddenFromUser, AccessLevel::User), Suppressed);
  EXPECT_EQ(seen(ControlAccess::HiddenFromUser, AccessLevel::Administrator), None);
}

TEST_F(ConditionsTest, ChecksLookAtTheirQuestionAndOnlyNoSubmitBlocksASave) {
  const uint16_t too_fast = driver.AddString(u"Too fast");
  Open([&](auto& forms) {
    forms.Numeric(driver.buffer[&Settings::speed], 1)
        .Id(1)
        .InconsistentIf(This() > 10, 1)
        .NoSubmitIf(This() > 20, too_fast);
    forms.String(driver.buffer[&Settings::name], 1)
        .Id(2)
        .InconsistentIf(Apply(Op::Length, {This()}) < 3, 1);
  });
  EXPECT_THAT(Checks(), ElementsAre(None, None, None));

  WriteQuestionNumber(Control(1), 15);
  WriteQuestion(Control(2), uefi::TerminatedBytes(u"ab"));
  EXPECT_THAT(Checks(), ElementsAre(Inconsistent, None, Inconsistent));
  EXPECT_FALSE(CheckNoSubmitIf());

  WriteQuestionNumber(Control(1), 25);
  EXPECT_TRUE(CheckNoSubmitIf());
  EXPECT_THAT(messages, ElementsAre("Submit error: Too fast"));
}

TEST_F(ConditionsTest, AFalseConditionAroundACheckDoesNotEraseIt) {
  Open([&](auto& forms) {
    forms.Action(1).Id(1);
    for (bool hidden : {false, true}) {
      forms.SuppressIf(hidden, [&] {
        forms.Scope(RawOpcode(Op::NoSubmitIf).U16(1), [&] { forms.Raw(Expression(true)); });
      });
    }
  });
  EXPECT_THAT(Checks(), ElementsAre(NoSubmit, Suppressed));
}

TEST_F(ConditionsTest, ReadAndWriteExpressionsRunOnAStandardMap) {
  driver.settings.mode = 5;
  driver.Publish([&](auto& forms) {
    forms.FormMap(1, 1, [&] {
      forms.Numeric(driver.buffer[&Settings::speed], 1)
          .Id(1)
          .OnRead(Get(driver.buffer[&Settings::mode]) * 100)
          .OnWrite(Set(driver.buffer[&Settings::big], This() + 1));
    });
  });
  Open();
  Check(1);
  EXPECT_EQ(Cached().speed, 500);
  EXPECT_EQ(Cached().big, 501u);
}

TEST_F(ConditionsTest, TheFirstOptionShownGivesAnOrderedListItsWidth) {
  Open([&](auto& forms) {
    forms.OrderedList(driver.buffer[&Settings::order], 1)
        .Id(1)
        .Raw(RawOpcode(Op::SuppressIf).Scoped())
        .Raw(RawOpcode(Op::True))
        .Raw(RawOpcode(Op::OneOfOption).U16(1).U8(0).Type(uefi::ifr::ValueType::Uint8).U8(1))
        .Raw(RawOpcode(Op::End))
        .Raw(RawOpcode(Op::OneOfOption).U16(1).U8(0).Type(uefi::ifr::ValueType::Uint16).U16(2));
  });
  EXPECT_EQ(GetControlValueWidth(Control(1)), sizeof(Settings::order));
}

TEST_F(ConditionsTest, ATemplateIsFoundThroughItsSpecialVariableAndCopiedWithEdits) {
  const auto count = driver.buffer[&Settings::speed];
  const auto plain = driver.efi[&Settings::mode];
  Open([&](auto& forms) {
    forms.Hidden(count).Id(1);
    forms.Hidden(plain).Id(2);
    forms.GrayOutIf(plain == 1, [&] {
      forms.SuppressIf(count == kTemplateKey, [&] {
        forms.OneOf(driver.buffer[&Settings::order][0], 1).Id(3).Option(1, 0);
      });
      forms.Action(1).Id(4);
    });
  });
  Variables()[Control(1).variable].guid.Data1 = 1;
  GetSetupData().special_variables.push_back({.guid = Variables()[Control(1).variable].guid});

  EXPECT_EQ(FindConditionCompare(Control(3))->variable, Control(1).variable);
  EXPECT_EQ(GetConditionCompareValue(Control(4)), kNoCompareValue);

  ControlInfo copy = Control(3);
  CloneControlIfr(copy, {.key = 2, .offset = 4, .prompt = 9});
  CloneControlIfr(copy, {.options = {{{7, 0x100}, {8, 0x200}}}});
  EXPECT_EQ(GetConditionCompareValue(copy), 2);
  EXPECT_EQ(IfrGetVarOffset(copy), 4);
  EXPECT_EQ(copy.opcode.As<uefi::ifr::Statement>()->prompt, 9);
  EXPECT_EQ(GetControlOptions(copy).options.at(1).value, 0x200u);
  EXPECT_EQ(GetConditionCompareValue(Control(3)), kTemplateKey);

  WriteQuestionNumber(Control(2), 1);
  EXPECT_EQ(CheckControlCondition(copy), GrayedOut);
}

}  // namespace
}  // namespace engine
