#include "engine/conditions.h"
#include "engine/expression/condition_evaluator.h"
#include "engine/expression/expression_stacks.h"
#include "engine/expression/value_evaluator.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "engine/setup_data.h"
#include "sandbox/memory.h"
#include "tests/support/form_run_fixture.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/device_path_to_text.h"

namespace engine {
namespace {

using namespace uefi::forms;
using test::Settings;
using uefi::ifr::Op;

struct Case {
  Expression expression;
  /// The result as `Describe` spells it.
  std::u16string expected;
};

class EvaluatorTest : public test::FormRunFixture {
 protected:
  static constexpr uint16_t kFirstCase = 100;

  Expression Text(std::u16string text) { return StringValue(driver.AddString(std::move(text))); }

  std::u16string Describe(const uefi::Result<IfrValue>& value) {
    if (!value) return uefi::Format(u"%r", value.status());
    if (!value->IsDefined()) return u"undefined";
    if (value->IsString()) return u'"' + HiiText(driver.hii_handle(), value->string_id()) + u'"';
    if (value->IsBoolean()) return value->IsTrue() ? u"true" : u"false";
    return uefi::Format(u"%d", static_cast<int64_t>(value->number));
  }

  static std::u16string Failure(EFI_STATUS status) { return uefi::Format(u"%r", status); }

  /// Checks each case as a condition, in the compiled form and in the flat one.
  void ExpectConditions(const std::vector<Case>& cases, const test::FormDriver::Body& rest) {
    Open([&](auto& forms) {
      rest(forms);
      uint16_t id = kFirstCase;
      for (const Case& test : cases) {
        for (const Expression& form : {test.expression, test.expression.Flat()}) {
          forms.SuppressIf(form, [&] { forms.Action(1).Id(id++); });
        }
      }
    });
    for (size_t i = 0; i < 2 * cases.size(); ++i) {
      const ControlInfo& control = Control(kFirstCase + i);
      EXPECT_EQ(uefi::Narrow(Describe(EvaluateConditionExpression(control, control.condition))),
                uefi::Narrow(cases[i / 2].expected))
          << "case " << i / 2;
    }
  }
  void ExpectConditions(const std::vector<Case>& cases) {
    ExpectConditions(cases, [](auto&) {});
  }
};

TEST_F(EvaluatorTest, ConditionsCalculateWithAllSixtyFourBits) {
  constexpr uint64_t kBig = (uint64_t{1} << 32) + 3;
  ExpectConditions({
      {Expression(2) - 7, u"-5"},
      {Expression(2) * kBig, u"8589934598"},
      {Expression(3 * kBig) / kBig, u"3"},
      {Expression(kBig + 5) % kBig, u"5"},
      {Expression(1) / 0, u"undefined"},
      {Expression(1) % 0, u"undefined"},
      {Apply(Op::ShiftLeft, {1, 65}), u"2"},
      {Apply(Op::ShiftRight, {Apply(Op::Ones), 63}), u"1"},
      {(Apply(Op::BitwiseNot, {1}) & 7) | 8, u"14"},
      {Apply(Op::Add, {Apply(Op::Dup, {21})}), u"42"},
      {Apply(Op::Ones) < 0, u"true"},
      {Expression(3) >= 4 || !(Expression(3) <= 4 && Expression(5) > 4), u"false"},
      {Apply(Op::Conditional, {true, 1, 2}), u"2"},
      {Apply(Op::Conditional, {false, 1, 2}), u"1"},
      {Apply(Op::Version), u"561"},
  });
}

TEST_F(EvaluatorTest, MalformedConditionsFail) {
  ExpectConditions({
      {Apply(Op::Add, {1}), Failure(EFI_ACCESS_DENIED)},
      {Expression::Sequence({1, 2}), Failure(EFI_INVALID_PARAMETER)},
      {Expression(1) && true, Failure(EFI_INVALID_PARAMETER)},
      {Apply(Op::Conditional, {1, 1, 2}), Failure(EFI_INVALID_PARAMETER)},
      {Text(u"1") == 1, Failure(EFI_INVALID_PARAMETER)},
      {Apply(Op::Catenate, {Text(u"a"), 1}), Failure(EFI_UNSUPPORTED)},
      {Apply(Op::ToUpper, {StringValue(999)}), Failure(EFI_NOT_FOUND)},
      {Apply(Op::QuestionRef2, {0x10000}), Failure(EFI_NOT_FOUND)},
  });
}

TEST_F(EvaluatorTest, StringOperatorsWorkOnTheFormSetsStrings) {
  const auto with = [](Op op, uint8_t format) { return RawOpcode(op).U8(format); };
  ExpectConditions({
      {Apply(with(Op::ToString, 0), {true}), u"\"True\""},
      {Apply(with(Op::ToString, 1), {Apply(Op::Ones)}), u"\"-1\""},
      {Apply(with(Op::ToString, 2), {255}), u"\"ff\""},
      {Apply(with(Op::ToString, 3), {255}), u"\"FF\""},
      {Apply(Op::ToUint, {Text(u"at 0x1A!")}), u"26"},
      {Apply(Op::ToUint, {Text(u"26")}), u"26"},
      {Apply(Op::ToUint, {Text(u"many")}), u"0"},
      {Apply(Op::ToUint, {Text(u"0x12345678123456789")}), Failure(EFI_BUFFER_TOO_SMALL)},
      {Apply(Op::ToBoolean, {Text(u"true")}), u"true"},
      {Apply(Op::ToBoolean, {Text(u"yes")}), u"undefined"},
      {Apply(Op::ToUpper, {Apply(Op::Catenate, {Text(u"ab"), Text(u"c")})}), u"\"ABC\""},
      {Apply(Op::Length, {Text(u"four")}), u"4"},
      {Apply(Op::Match, {Text(u"f*R"), Text(u"four")}), u"true"},
      {Apply(Op::Mid, {Text(u"abcdef"), 2, 3}), u"\"cde\""},
      {Apply(Op::Mid, {Text(u"abc"), 4, 1}), u"\"\""},
      {Apply(Op::Token, {Text(u"a::b::c"), Text(u"::"), 1}), u"\"b\""},
      {Apply(Op::Token, {Text(u"a::b"), Text(u""), Apply(Op::Ones)}), u"\"\""},
      {Apply(with(Op::Find, 0), {Text(u"abAB"), Text(u"AB"), 0}), u"2"},
      {Apply(with(Op::Find, 1), {Text(u"abAB"), Text(u"AB"), 0}), u"0"},
      {Apply(with(Op::Find, 0), {Text(u""), Text(u""), 0}), u"-1"},
      {Apply(with(Op::Span, 0), {Text(u"ab12"), Text(u"09"), 0}), u"2"},
      {Apply(with(Op::Span, 1), {Text(u"ab12"), Text(u"az09"), 1}), u"4"},
      {Text(u"same") == Text(u"same"), u"true"},
      {Text(u"a") < Text(u"b"), u"true"},
      {Apply(Op::StringRef2, {999}), u"\"\""},
  });
}

TEST_F(EvaluatorTest, QuestionsAreReadFromEveryKindOfStoreAndOtherFormSets) {
  test::FormDriver other(2);
  other.settings.speed = 77;
  other.PublishForm([&](auto& forms) { forms.Numeric(other.buffer[&Settings::speed], 1).Id(1); });
  static const auto* other_path =
      uefi::ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(*GetPackageListDriver(other.hii_handle()));
  static constexpr EFI_DEVICE_PATH_TO_TEXT_PROTOCOL kToText = {
      nullptr, [](const EFI_DEVICE_PATH_PROTOCOL* path, bool, bool) {
        return uefi::CopyTextToPool(path == other_path ? u"Other" : u"Any").release();
      }};
  uefi::Publish(&kToText);
  driver.settings = {.speed = 3, .enabled = 1, .mode = 3, .big = 0x10003};
  driver.elements[u"Level"] = u"0009";

  const auto speed = driver.buffer[&Settings::speed];
  const auto enabled = driver.buffer[&Settings::enabled];
  const auto mode = driver.buffer[&Settings::mode];
  const auto big = driver.buffer[&Settings::big];
  const auto level = driver.named.Element<uint16_t>(driver.AddString(u"Level"));
  ExpectConditions(
      {
          {speed == 3, u"true"},
          {speed == mode, u"true"},
          {big == 3, u"false"},
          {IsAnyOf(big, {1, 3}), u"true"},
          {IsAnyOf(speed, {}), u"false"},
          {enabled, u"1"},
          {level, u"9"},
          {QuestionRef(999), u"0"},
          {Apply(Op::QuestionRef2, {1}), u"3"},
          {Apply(RawOpcode(Op::QuestionRef3).U16(0).Guid(other.guid()), {1}), u"77"},
          {Apply(RawOpcode(Op::QuestionRef3).U16(driver.AddString(u"Other")), {1}), u"77"},
      },
      [&](auto& forms) {
        forms.Numeric(speed, 1).Id(1);
        forms.CheckBox(enabled, 1);
        for (const Storage& storage : {Storage(mode), Storage(big), Storage(level)}) {
          forms.Numeric(storage, 1);
        }
      });
}

TEST_F(EvaluatorTest, RulesAreEvaluatedUnlessMissingOrCircular) {
  constexpr uint8_t kLastDoubling = 72;
  ExpectConditions(
      {
          {Expression(10) - RuleValue(1), u"4"},
          {RuleValue(2), u"undefined"},
          {RuleValue(9), u"undefined"},
          {RuleValue(kLastDoubling) > 0, u"true"},
      },
      [&](auto& forms) {
        forms.Rule(1, Expression(2) * 3);
        forms.Rule(2, RuleValue(3));
        forms.Rule(3, RuleValue(2));
        forms.Rule(10, 1);
        for (uint8_t id = 11; id <= kLastDoubling; ++id) {
          forms.Rule(id, RuleValue(id - 1) + RuleValue(id - 1));
        }
      });
}

TEST_F(EvaluatorTest, ValueExpressionsKnowTheirSmallerSetOfOperators) {
  driver.settings = {.speed = 2, .mode = 40};
  const std::vector<Case> cases = {
      {Apply(Op::Conditional, {1, 1, 2}), u"2"},
      {Apply(Op::Conditional, {0, 1, 2}), u"1"},
      {Map(This(), {{1, 10}, {2, 20}}) + 1, u"21"},
      {Map(This(), {{1, 2}, {3, 30}}), u"undefined"},
      {Get(driver.buffer[&Settings::mode]) + This(), u"42"},
      {Get(driver.buffer.At<uint8_t>(sizeof(Settings))), u"undefined"},
      {(This() + 1).Flat(), u"2"},
      {Expression(7) % 2, u"undefined"},
      {Expression(7) / 0, u"undefined"},
      {Apply(Op::Undefined) + 1, u"undefined"},
      {This() < 3, u"true"},
  };
  Open([&](auto& forms) {
    auto& question = forms.Numeric(driver.buffer[&Settings::speed], 1).Id(1);
    for (const Case& test : cases) question.OnRead(test.expression);
  });

  size_t index = 0;
  for (Opcode read : Control(1).opcode.Children()) {
    if (read.op() != Op::Read) continue;
    EXPECT_EQ(uefi::Narrow(Describe(EvaluateValueExpression(read.Next(), Control(1)))),
              uefi::Narrow(cases[index].expected))
        << "case " << index;
    ++index;
  }
  EXPECT_EQ(index, cases.size());
}

TEST_F(EvaluatorTest, AConditionReportsHowFarItsExpressionReaches) {
  driver.settings.mode = 3;
  Open([&](auto& forms) {
    forms.Numeric(driver.buffer[&Settings::mode], 1).Id(1);
    forms.SuppressIf(driver.buffer[&Settings::mode] == 3, [&] { forms.Action(1).Id(2); });
    forms.GrayOutIf(Apply(Op::Not, {Expression(1) == 2}).Flat(), [&] { forms.Action(1).Id(3); });
  });
  const ControlInfo& suppressed = Control(2);
  const Opcode head = suppressed.condition;
  size_t consumed = 99;
  const auto value = EvaluateConditionExpression(suppressed, head, &consumed);
  ASSERT_TRUE(value);
  EXPECT_TRUE(value->IsTrue());
  EXPECT_EQ(head.Next().op(), Op::EqIdVal);
  EXPECT_EQ(consumed, head.length() + head.Next().length());
  EXPECT_EQ(ConditionScopeLength(head), consumed);

  // A flat expression is several items; the consumed length reaches the statement behind them.
  const Opcode gray = Control(3).condition;
  ASSERT_TRUE(EvaluateConditionExpression(Control(3), gray, &consumed));
  EXPECT_EQ(gray.rest().size() - consumed, Control(3).opcode.rest().size());
  EXPECT_EQ(ConditionScopeLength(gray), gray.length() + gray.Next().length());

  EXPECT_FALSE(EvaluateConditionExpression(suppressed, suppressed.opcode, &consumed)->IsDefined());
  EXPECT_EQ(consumed, 0u);
  EXPECT_EQ(ConditionScopeLength(suppressed.opcode), 0u);
}

TEST_F(EvaluatorTest, TheStacksGrowByAHundredAndRefuseWhatTheyCannotHold) {
  for (int i = 0; i < 100; ++i) ASSERT_EQ(PushValue(IfrValue::Number(i)), EFI_SUCCESS);
  EXPECT_EQ(ValueStack().capacity(), 100u);
  sandbox::allocation_fault.FailNth(1);
  EXPECT_EQ(PushValue(IfrValue::Number(100)), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(ValueStack().size(), 100u);
  EXPECT_EQ(GrowExpressionStack(ExpressionStackId::Value), EFI_SUCCESS);
  EXPECT_EQ(ValueStack().capacity(), 200u);
  IfrValue top;
  ASSERT_EQ(PopValue(top), EFI_SUCCESS);
  EXPECT_EQ(top, IfrValue::Number(99));
  ValueStack().Truncate(0);
  EXPECT_EQ(PopValue(top), EFI_ACCESS_DENIED);

  Opcode scope;
  EXPECT_EQ(PopScope(scope), EFI_ACCESS_DENIED);
  Open([&](auto& forms) { forms.SuppressIf(true, [&] { forms.Action(1).Id(1); }); });
  EXPECT_EQ(PushScope(Control(1).condition), EFI_SUCCESS);
  ASSERT_EQ(PopScope(scope), EFI_SUCCESS);
  EXPECT_EQ(scope, Control(1).condition);

  // An evaluation leaves both stacks as it found them, and fails when they cannot grow.
  PushValue(IfrValue::Number(7));
  ASSERT_TRUE(EvaluateConditionExpression(Control(1), Control(1).condition));
  EXPECT_EQ(ValueStack().size(), 1u);
  EXPECT_EQ(ScopeStack().size(), 0u);
  ValueStack().Truncate(0);
  sandbox::allocation_fault.FailFrom(1);
  const size_t room = ScopeStack().capacity();
  for (size_t i = 0; i < room; ++i) PushScope(Control(1).condition);
  EXPECT_EQ(EvaluateConditionExpression(Control(1), Control(1).condition).status(),
            EFI_OUT_OF_RESOURCES);
  sandbox::allocation_fault.Clear();
}

TEST_F(EvaluatorTest, ACheckReadsItsOwnQuestionAsThisDoes) {
  Open([&](auto& forms) {
    forms.String(driver.buffer[&Settings::name], 1)
        .Id(1)
        .InconsistentIf(Apply(Op::Length, {driver.buffer[&Settings::name]}) < 3, 1);
    forms.SuppressIf(Apply(Op::Length, {driver.buffer[&Settings::name]}) < 3,
                     [&] { forms.Action(1).Id(2); });
  });
  WriteQuestion(Control(1), uefi::TerminatedBytes(u"ab"));
  const ControlInfo* check = Pages()[Control(1).page].controls[1];
  ASSERT_EQ(check->type, EngineControlType::InconsistentIf);
  EXPECT_EQ(Describe(EvaluateConditionExpression(*check, FindCheckOpcode(*check))), u"true");
  EXPECT_FALSE(CurrentCheckOpcode);
  EXPECT_EQ(Describe(EvaluateConditionExpression(Control(2), Control(2).condition)),
            Failure(EFI_INVALID_PARAMETER))
      << "outside its check a string question reads as a number";
}

}  // namespace
}  // namespace engine
