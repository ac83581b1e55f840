#include "engine/conditions.h"

#include <vector>

#include "engine/expression/condition_evaluator.h"
#include "engine/expression/value_evaluator.h"
#include "engine/hii_strings.h"
#include "engine/messages.h"
#include "engine/post_context.h"
#include "engine/setup_data.h"
#include "strings/driver.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;
using ifr::Op;

constexpr uint16_t kNoSuppressValue = 0xFFFF;

/// The conditions whose scopes hold `target`, from `outermost` inwards.
std::vector<Opcode> ConditionsAround(Opcode outermost, Opcode target) {
  std::vector<Opcode> scopes;
  for (Opcode opcode = outermost; opcode.Precedes(target); opcode = opcode.Next()) {
    if (opcode.opens_scope()) scopes.push_back(opcode);
    if (opcode.op() == Op::End && !scopes.empty()) scopes.pop_back();
  }
  std::erase_if(scopes, [](Opcode scope) { return !ifr::IsCondition(scope.op()); });
  return scopes;
}

bool Holds(const ControlInfo& control, Opcode condition) {
  return EvaluateConditionExpression(control, condition).value_or({}).IsTrue();
}

ConditionResult WeighConditions(const ControlInfo& control, Opcode outermost, Opcode target) {
  ConditionResult result = ConditionResult::None;
  for (Opcode condition : ConditionsAround(outermost, target)) {
    if (ifr::IsCheck(condition.op()) || !Holds(control, condition)) continue;
    if (condition.op() != Op::GrayOutIf) return ConditionResult::Suppressed;
    result = ConditionResult::GrayedOut;
  }
  return result;
}

ConditionResult WeighCheck(const ControlInfo& control, Opcode check) {
  const ConditionResult around = WeighConditions(control, control.condition, check);
  if (around != ConditionResult::None || !Holds(control, check)) return around;
  return check.op() == Op::NoSubmitIf ? ConditionResult::NoSubmit : ConditionResult::Inconsistent;
}

ConditionResult ApplyAccessRule(ControlAccess access) {
  if (post_context.AccessLevel != AccessLevel::User) return ConditionResult::None;
  switch (access) {
    case ControlAccess::GrayedForUser: return ConditionResult::GrayedOut;
    case ControlAccess::HiddenFromUser: return ConditionResult::Suppressed;
    default: return ConditionResult::None;
  }
}

/// The comparison that a SUPPRESS_IF or GRAY_OUT_IF starts with.
Opcode LeadingComparison(Opcode condition) {
  if (condition.op() != Op::SuppressIf && condition.op() != Op::GrayOutIf) return {};
  Opcode first = condition.Next();
  if (first.op() == Op::Not) first = first.Next();
  return first.As<ifr::Comparison>() ? first : Opcode();
}

std::optional<VariableIndex> ComparedVariable(const ControlInfo& control, Opcode compare) {
  const PageInfo* page = GetPageInfo(control.page);
  if (!compare || !page || !page->handle) return std::nullopt;
  const ControlInfo* question =
      FindQuestion(page->handle, compare.As<ifr::Comparison>()->question, control.page);
  if (!question || !question->HasStorage()) return std::nullopt;
  return question->variable;
}

}  // namespace

Opcode FindCheckOpcode(const ControlInfo& control) {
  const Op op = control.type == EngineControlType::InconsistentIf ? Op::InconsistentIf
                : control.type == EngineControlType::NoSubmitIf   ? Op::NoSubmitIf
                                                                  : Op::None;
  if (op == Op::None) return {};
  return control.condition.op() == op ? control.condition : control.condition.FindInScope(op);
}

ConditionResult CheckControlCondition(const ControlInfo& control) {
  if (control.has_value_expression) RunValueExpressions(control);
  if (control.access != ControlAccess::ByConditions) return ApplyAccessRule(control.access);
  if (const Opcode check = FindCheckOpcode(control)) return WeighCheck(control, check);
  return WeighConditions(control, control.condition, control.opcode);
}

ConditionResult EvaluateOptionCondition(const ControlInfo& control, Opcode suppress_if,
                                        Opcode option) {
  return WeighConditions(control, suppress_if, option);
}

uint16_t GetCheckMessage(const ControlInfo& check) {
  return FindCheckOpcode(check).As<ifr::Check>().value_or(ifr::Check{0}).message;
}

bool CheckNoSubmitIf() {
  for (const PageInfo& page : Pages()) {
    if (!page.handle) continue;
    for (const ControlInfo* control : page.controls) {
      if (control->type != EngineControlType::NoSubmitIf) continue;
      if (CheckControlCondition(*control) != ConditionResult::NoSubmit) continue;
      const std::u16string text = HiiText(control->handle, GetCheckMessage(*control));
      const uint8_t answer =
          ShowMessage(OwnText(str::SubmitError), text, platform::MessageBoxType::Ok);
      if (answer != platform::kAnswerNone) return true;
    }
  }
  return false;
}

VariableIndex GetConditionVariableIndex(const ControlInfo& control) {
  return ComparedVariable(control, LeadingComparison(control.condition)).value_or(0);
}

std::optional<SpecialCondition> FindConditionCompare(const ControlInfo& control) {
  for (Opcode condition : ConditionsAround(control.condition, control.opcode)) {
    const Opcode compare = LeadingComparison(condition);
    const std::optional<VariableIndex> variable = ComparedVariable(control, compare);
    const SpecialVariable* special = variable ? FindSpecialVariable(*variable) : nullptr;
    if (!special) continue;
    const ifr::Comparison comparison = *compare.As<ifr::Comparison>();
    if (comparison.count() > 0) {
      return SpecialCondition{compare, *variable, special, comparison.value(0)};
    }
  }
  return std::nullopt;
}

uint16_t GetConditionCompareValue(const ControlInfo& control) {
  const std::optional<SpecialCondition> condition = FindConditionCompare(control);
  return condition ? condition->key : kNoCompareValue;
}

uint16_t GetSuppressIfCompareValue(Opcode condition, Opcode opcode) {
  if (condition.op() != Op::SuppressIf) return kNoSuppressValue;
  Opcode innermost;
  for (Opcode around : ConditionsAround(condition, opcode)) {
    if (around.op() == Op::SuppressIf) innermost = around;
  }
  const auto comparison = innermost.FindInScope(Op::EqIdVal).As<ifr::Comparison>();
  return comparison ? comparison->value(0) : kNoSuppressValue;
}

}  // namespace engine
