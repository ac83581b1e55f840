#include "engine/parser/form_parser.h"

#include <optional>

#include "engine/ifr/open_conditions.h"
#include "engine/parser/control_reader.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;
using ifr::Op;

/// An ACTION under a SUPPRESS_IF that compares with this key is refreshed as often as can be.
constexpr uint16_t kLiveActionKey = 11;

bool HoldsValueExpression(Opcode opcode) {
  for (Opcode inner : opcode.Scope()) {
    if (ifr::IsOneOf(inner.op(), {Op::Map, Op::Read, Op::Write})) return true;
  }
  return false;
}

class FormParser {
 public:
  FormParser(const ParseContext& context, VariableStores& stores, Opcode outer_condition)
      : context_(context), stores_(stores), outer_condition_(outer_condition) {}

  ParsedForm Parse(Opcode form) {
    const ifr::Form fields = form.As<ifr::Form>().value_or(ifr::Form{});
    result_.page.handle = context_.entry.handle;
    result_.page.form_id = fields.id;
    result_.page.title = fields.title;
    result_.page.standard_map = form.op() == Op::FormMap && fields.standard_method;

    const Opcode end = form.Last();
    for (Opcode opcode = form.Next(); opcode.Precedes(end);) opcode = Step(opcode);
    return std::move(result_);
  }

 private:
  /// Handles one opcode, and returns the next one that is not handled yet.
  Opcode Step(Opcode opcode) {
    stores_.Declare(opcode);
    const auto type = ControlTypeOf(opcode);
    if (type) AddControlFor(opcode, *type);
    // What a subtitle's scope holds are controls of the page in their own right.
    if (type && type != EngineControlType::Subtitle) return opcode.NextSibling();
    conditions_.Pass(opcode);
    return opcode.Next();
  }

  ControlInfo NewControl(EngineControlType type, Opcode condition) const {
    ControlInfo control;
    control.handle = context_.entry.handle;
    control.type = type;
    control.condition = condition;
    control.ifr = context_.entry.package;
    control.read_only = locked_;
    return control;
  }

  void AddControlFor(Opcode opcode, EngineControlType type) {
    const Opcode condition = outer_condition_ ? outer_condition_ : conditions_.Outermost();
    if (ifr::IsCheck(opcode.op())) {
      result_.controls.push_back(NewControl(type, condition ? condition : opcode));
      return;
    }
    if (opcode.op() == Op::Locked) locked_ = true;
    if (opcode.op() == Op::ModalTag) result_.page.modal = true;

    ControlInfo control = NewControl(type, condition);
    control.opcode = opcode;
    if (type == EngineControlType::Action && conditions_.InnermostKey() == kLiveActionKey) {
      control.refresh_interval = 1;
    }
    ReadControl(context_, stores_, control);

    const bool is_question = ifr::IsQuestion(opcode.op());
    control.has_value_expression =
        is_question && result_.page.standard_map && HoldsValueExpression(opcode);
    const uint16_t question_id = control.question_id;
    result_.controls.push_back(std::move(control));
    if (is_question) AddChecksOf(opcode, question_id);
  }

  /// The checks in a question's scope follow it as controls. They carry its identifier, by which
  /// THIS in their expressions finds it.
  void AddChecksOf(Opcode question, uint16_t question_id) {
    OpenConditions conditions;
    for (Opcode inner : question.Scope()) {
      conditions.Pass(inner);
      if (!ifr::IsCheck(inner.op())) continue;
      const Opcode outermost = conditions.Outermost();
      ControlInfo check = NewControl(*ControlTypeOf(inner), outermost ? outermost : inner);
      check.question_id = question_id;
      result_.controls.push_back(std::move(check));
    }
  }

  const ParseContext& context_;
  VariableStores& stores_;
  Opcode outer_condition_;
  OpenConditions conditions_;
  bool locked_ = false;
  ParsedForm result_;
};

}  // namespace

ParsedForm ParseForm(const ParseContext& context, VariableStores& stores, Opcode form,
                     Opcode outer_condition) {
  return FormParser(context, stores, outer_condition).Parse(form);
}

}  // namespace engine
