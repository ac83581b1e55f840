#include "engine/expression/condition_evaluator.h"

#include <array>
#include <map>

#include "engine/expression/expression_stacks.h"
#include "engine/expression/question_access.h"
#include "engine/expression/string_operators.h"
#include "engine/hii_strings.h"
#include "engine/setup_data.h"
#include "uefi/scope.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;
using ifr::Op;
using uefi::Error;
using Outcome = uefi::Result<IfrValue>;
using Operands = std::span<const IfrValue>;

constexpr Error kWrongOperand{EFI_INVALID_PARAMETER};
constexpr IfrValue kUndefined{};
constexpr uint16_t kIfrVersion = 0x0231;

#define RETURN_ERROR_AS_OUTCOME(call)                                                    \
  do {                                                                                   \
    if (const EFI_STATUS failed = (call); EFI_ERROR(failed)) return uefi::Error{failed}; \
  } while (false)

/// How many values the operator takes; nothing for an opcode that ends an expression.
std::optional<size_t> OperandCount(Op op) {
  if (IsRelation(op) || IsArithmetic(op)) return 2;
  switch (op) {
    case Op::EqIdVal:
    case Op::EqIdId:
    case Op::EqIdValList:
    case Op::QuestionRef1:
    case Op::This:
    case Op::RuleRef:
    case Op::StringRef1:
    case Op::Uint8:
    case Op::Uint16:
    case Op::Uint32:
    case Op::Uint64:
    case Op::True:
    case Op::False:
    case Op::Zero:
    case Op::One:
    case Op::Ones:
    case Op::Undefined:
    case Op::Version: return 0;
    case Op::Not:
    case Op::BitwiseNot:
    case Op::Dup:
    case Op::QuestionRef2:
    case Op::QuestionRef3:
    case Op::StringRef2:
    case Op::ToLower:
    case Op::ToUpper:
    case Op::ToUint:
    case Op::ToString:
    case Op::ToBoolean:
    case Op::Length: return 1;
    case Op::And:
    case Op::Or:
    case Op::Match:
    case Op::Catenate: return 2;
    case Op::Conditional:
    case Op::Mid:
    case Op::Find:
    case Op::Token:
    case Op::Span: return 3;
    default: return std::nullopt;
  }
}

Outcome Calculate(Op op, const IfrValue& left, const IfrValue& right) {
  if (!left.IsNumeric() || !right.IsNumeric()) return kWrongOperand;
  const std::optional<uint64_t> result = ApplyArithmetic(op, left.number, right.number);
  return result ? IfrValue::Number(*result) : kUndefined;
}

Outcome Combine(Op op, const IfrValue& left, const IfrValue& right) {
  if (!left.IsBoolean() || !right.IsBoolean()) return kWrongOperand;
  return IfrValue::Boolean(op == Op::And ? left.IsTrue() && right.IsTrue()
                                         : left.IsTrue() || right.IsTrue());
}

/// One evaluation for one control, with the rules that it refers to.
class ConditionEvaluator {
 public:
  explicit ConditionEvaluator(const ControlInfo& control)
      : control_(control), strings_(control.handle) {}

  /// Evaluates up to the first opcode that belongs to no expression, which `end` receives.
  Outcome Evaluate(Opcode first, Opcode* end = nullptr);

 private:
  Outcome Leaf(Opcode opcode);
  Outcome Unary(Opcode opcode, const IfrValue& value);
  Outcome Binary(Op op, const IfrValue& left, const IfrValue& right);
  Outcome Ternary(Opcode opcode, const IfrValue& first, const IfrValue& second,
                  const IfrValue& third);
  Outcome Apply(Opcode opcode, Operands operands);

  Outcome Question(uint16_t id) const { return GetQuestionValue(id, control_.page); }
  Outcome IsAnyOf(const ifr::Comparison& comparison, Op op) const;
  Outcome AreEqual(const ifr::QuestionPair& pair) const;
  Outcome IndirectQuestion(Opcode opcode, const IfrValue& id) const;
  IfrValue Rule(uint8_t id);

  const ControlInfo& control_;
  StringOperators strings_;
  /// Each rule is evaluated once. While that goes on it is undefined, which ends any cycle.
  std::map<uint8_t, IfrValue> rules_;
};

Outcome ConditionEvaluator::Evaluate(Opcode first, Opcode* end) {
  // The operands of an expression that names this one as a rule stay below `base`.
  ExpressionStack<IfrValue>& stack = ValueStack();
  const size_t base = stack.size();
  const uefi::ScopeExit drop([&] { stack.Truncate(base); });

  size_t open_scopes = 0;
  Opcode opcode = first;
  for (; opcode; opcode = opcode.Next()) {
    if (opcode.op() == Op::End && open_scopes > 0) {
      --open_scopes;
      continue;
    }
    const std::optional<size_t> count = OperandCount(opcode.op());
    if (!count) break;
    if (opcode.opens_scope()) ++open_scopes;

    if (stack.size() - base < *count) return Error{EFI_ACCESS_DENIED};
    std::array<IfrValue, 3> operands;
    for (size_t i = *count; i-- > 0;) PopValue(operands[i]);
    const Outcome result = Apply(opcode, Operands(operands).first(*count));
    if (!result) return result;
    if (opcode.op() == Op::Dup) RETURN_ERROR_AS_OUTCOME(PushValue(operands[0]));
    RETURN_ERROR_AS_OUTCOME(PushValue(*result));
  }
  if (end) *end = opcode;
  if (stack.size() == base) return Error{EFI_ACCESS_DENIED};
  if (stack.size() - base > 1) return Error{EFI_INVALID_PARAMETER};
  IfrValue result;
  PopValue(result);
  return result;
}

Outcome ConditionEvaluator::Apply(Opcode opcode, Operands operands) {
  switch (operands.size()) {
    case 0: return Leaf(opcode);
    case 1: return Unary(opcode, operands[0]);
    case 2: return Binary(opcode.op(), operands[0], operands[1]);
    default: return Ternary(opcode, operands[0], operands[1], operands[2]);
  }
}

Outcome ConditionEvaluator::Leaf(Opcode opcode) {
  if (const auto constant = opcode.As<ifr::Constant>()) {
    return IfrValue{constant->type, constant->value};
  }
  switch (opcode.op()) {
    case Op::EqIdVal:
    case Op::EqIdValList: return IsAnyOf(*opcode.As<ifr::Comparison>(), opcode.op());
    case Op::EqIdId: return AreEqual(*opcode.As<ifr::QuestionPair>());
    case Op::QuestionRef1: return Question(opcode.As<ifr::Operand>()->value);
    case Op::This: return GetOwnValue(control_);
    case Op::RuleRef: return Rule(opcode.As<ifr::Rule>()->id);
    case Op::StringRef1: return IfrValue::String(opcode.As<ifr::Operand>()->value);
    case Op::True: return IfrValue::Boolean(true);
    case Op::False: return IfrValue::Boolean(false);
    case Op::Zero: return IfrValue{IfrValue::Type::Uint8, 0};
    case Op::One: return IfrValue{IfrValue::Type::Uint8, 1};
    case Op::Ones: return IfrValue::Number(UINT64_MAX);
    case Op::Version: return IfrValue{IfrValue::Type::Uint16, kIfrVersion};
    default: return kUndefined;
  }
}

Outcome ConditionEvaluator::Unary(Opcode opcode, const IfrValue& value) {
  switch (opcode.op()) {
    case Op::Not:
      if (!value.IsBoolean()) return kWrongOperand;
      return IfrValue::Boolean(!value.IsTrue());
    case Op::BitwiseNot:
      if (!value.IsNumeric()) return kWrongOperand;
      return IfrValue::Number(~value.number);
    case Op::QuestionRef2:
    case Op::QuestionRef3: return IndirectQuestion(opcode, value);
    case Op::StringRef2: return strings_.StringRef(value);
    case Op::ToLower:
    case Op::ToUpper: return strings_.ChangeCase(opcode.op(), value);
    case Op::ToUint: return strings_.ToUint(value);
    case Op::ToString: return strings_.ToString(value, opcode.As<ifr::Operand>()->value);
    case Op::ToBoolean: return strings_.ToBoolean(value);
    case Op::Length: return strings_.Length(value);
    case Op::Dup:
    default: return value;
  }
}

Outcome ConditionEvaluator::Binary(Op op, const IfrValue& left, const IfrValue& right) {
  if (IsArithmetic(op)) return Calculate(op, left, right);
  if (op == Op::And || op == Op::Or) return Combine(op, left, right);
  if (op == Op::Match) return strings_.Match(left, right);
  if (op == Op::Catenate) return strings_.Catenate(left, right);

  const std::optional<bool> holds = ApplyRelation(op, left, right, control_.handle);
  if (!holds) return kWrongOperand;
  return IfrValue::Boolean(*holds);
}

Outcome ConditionEvaluator::Ternary(Opcode opcode, const IfrValue& first, const IfrValue& second,
                                    const IfrValue& third) {
  switch (opcode.op()) {
    case Op::Mid: return strings_.Mid(first, second, third);
    case Op::Token: return strings_.Token(first, second, third);
    case Op::Find: return strings_.Find(first, second, third, opcode.As<ifr::Operand>()->value);
    case Op::Span: return strings_.Span(first, second, third, opcode.As<ifr::Operand>()->value);
    case Op::Conditional:
    default:
      if (!first.IsBoolean()) return kWrongOperand;
      return first.IsTrue() ? third : second;
  }
}

Outcome ConditionEvaluator::IsAnyOf(const ifr::Comparison& comparison, Op op) const {
  const Outcome value = Question(comparison.question);
  if (!value) return value;
  const uint64_t number = op == Op::EqIdValList ? value->number & UINT16_MAX : value->number;
  for (size_t i = 0; i < comparison.count(); ++i) {
    if (number == comparison.value(i)) return IfrValue::Boolean(true);
  }
  return IfrValue::Boolean(false);
}

Outcome ConditionEvaluator::AreEqual(const ifr::QuestionPair& pair) const {
  const Outcome first = Question(pair.first);
  if (!first) return first;
  const Outcome second = Question(pair.second);
  if (!second) return second;
  return IfrValue::Boolean(*first == *second);
}

Outcome ConditionEvaluator::IndirectQuestion(Opcode opcode, const IfrValue& id) const {
  if (!id.IsInteger() || id.number > UINT16_MAX) return Error{EFI_NOT_FOUND};
  const auto question = static_cast<uint16_t>(id.number);
  const auto where = opcode.As<ifr::ForeignQuestion>().value_or(ifr::ForeignQuestion{});

  if (where.form_set && *where.form_set != EFI_GUID{}) {
    if (const auto page = FindPageByFormSetGuid(*where.form_set)) {
      return GetQuestionValue(question, *page);
    }
  }
  if (where.device_path.value_or(0) != 0) {
    const auto pages = FindPagesByDevicePath(HiiText(control_.handle, *where.device_path));
    if (pages.size() > 1) return kUndefined;
    if (pages.size() == 1) return GetQuestionValue(question, pages[0]);
  }
  return Question(question);
}

IfrValue ConditionEvaluator::Rule(uint8_t id) {
  const auto [entry, is_new] = rules_.try_emplace(id, kUndefined);
  if (!is_new) return entry->second;
  const PageInfo* page = GetPageInfo(control_.page);
  const ControlInfo* rule = page ? FindRule(page->handle, id, control_.page) : nullptr;
  if (rule) entry->second = Evaluate(rule->condition).value_or(kUndefined);
  return entry->second;
}

}  // namespace

Outcome EvaluateConditionExpression(const ControlInfo& control, Opcode head, size_t* consumed) {
  if (consumed) *consumed = 0;
  if (!ifr::IsCondition(head.op())) return kUndefined;
  if (const EFI_STATUS status = PushScope(head); EFI_ERROR(status)) return Error{status};
  const uefi::ScopeExit pop([] {
    Opcode opened;
    PopScope(opened);
  });
  const uefi::ScopedValue check(CurrentCheckOpcode, ifr::IsCheck(head.op()) ? head : Opcode());

  Opcode end;
  const Outcome result = ConditionEvaluator(control).Evaluate(head.Next(), &end);
  if (consumed) *consumed = head.rest().size() - (end ? end.rest().size() : 0);
  return result;
}

size_t ConditionScopeLength(Opcode opcode) {
  if (!ifr::IsCondition(opcode.op())) return 0;
  const Opcode item = opcode.Next();
  const Opcode after = item.NextSibling();
  return opcode.rest().size() - (after ? after.rest().size() : 0);
}

}  // namespace engine
