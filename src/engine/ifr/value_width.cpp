#include "engine/ifr/value_width.h"

#include "engine/conditions.h"
#include "engine/ifr/accessors.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;

std::optional<ifr::Option> FirstShownOption(const ControlInfo& control) {
  for (Opcode child : control.opcode.Children()) {
    if (const auto option = child.As<ifr::Option>()) return option;
    for (Opcode inner : child.Scope()) {
      const auto option = inner.As<ifr::Option>();
      if (option && EvaluateOptionCondition(control, child, inner) != ConditionResult::Suppressed) {
        return option;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

ifr::ValueType GetOptionValueType(const ControlInfo& control) {
  const std::optional<ifr::Option> option = FirstShownOption(control);
  return option && option->type <= ifr::ValueType::Uint64 ? option->type : ifr::ValueType::Uint8;
}

size_t GetControlValueWidth(const ControlInfo& control) {
  const auto list = control.opcode.As<ifr::OrderedList>();
  if (!list) return IfrGetStorageWidth(control.opcode);
  return list->max_containers * ifr::ValueWidth(GetOptionValueType(control));
}

}  // namespace engine
