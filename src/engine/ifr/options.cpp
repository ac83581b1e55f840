#include <algorithm>

#include "engine/conditions.h"
#include "engine/engine_state.h"
#include "engine/ifr/accessors.h"
#include "engine/ifr/open_conditions.h"
#include "strings/driver.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;

uint64_t ValueOf(const ifr::Option& option) {
  const size_t width = option.type <= ifr::ValueType::Uint64 ? ifr::ValueWidth(option.type) : 1;
  return uefi::LoadLittleEndian(option.value.first(std::min(width, option.value.size())));
}

}  // namespace

ControlOptions GetControlOptions(const ControlInfo& control) {
  ControlOptions result = {control.handle, {}, std::nullopt};
  const auto question = control.opcode.As<ifr::Question>();
  if (question && (question->flags & ifr::kQuestionCallback)) {
    result.callback_question = question->id;
  }
  if (control.opcode.op() == ifr::Op::CheckBox) {
    result.handle = OwnHiiHandle;
    result.options = {{str::Disabled, 0}, {str::Enabled, 1}};
    return result;
  }

  OpenConditions conditions;
  for (Opcode inner : control.opcode.Scope()) {
    conditions.Pass(inner);
    const auto option = inner.As<ifr::Option>();
    if (!option) continue;
    const Opcode condition = conditions.Outermost();
    if (condition &&
        EvaluateOptionCondition(control, condition, inner) == ConditionResult::Suppressed) {
      continue;
    }
    result.options.push_back({option->text, ValueOf(*option)});
  }
  return result;
}

}  // namespace engine
