#include "engine/ifr/accessors.h"

#include "engine/setup_data.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;
using ifr::Op;

/// The constant of `VALUE { UINTn }`, when that is what the opcode's scope starts with.
Bytes ReadConstantExpression(Opcode opcode) {
  const Opcode value = opcode.Next();
  if (!opcode.opens_scope() || value.op() != Op::Value || !value.opens_scope()) return {};
  const Opcode operand = value.Next();
  const auto constant = operand.As<ifr::Constant>();
  if (!constant || operand.NextSibling().op() != Op::End) return {};
  if (operand.opens_scope() && operand.Next().op() != Op::End) return {};

  Bytes bytes(ifr::ValueWidth(constant->type));
  uefi::StoreLittleEndian(bytes, constant->value);
  return bytes;
}

Bytes ReadTypedValue(Opcode opcode, ifr::ValueType type, std::span<const uint8_t> bytes) {
  if (type == ifr::ValueType::Other) return ReadConstantExpression(opcode);
  size_t width = ifr::ValueWidth(type);
  if (type == ifr::ValueType::Buffer) width = bytes.size();
  if (type == ifr::ValueType::Ref) width = ifr::kValueSize;
  if (width > bytes.size()) return {};
  return {bytes.begin(), bytes.begin() + width};
}

}  // namespace

uint16_t IfrGetHelpId(Opcode opcode) {
  const auto statement = opcode.As<ifr::Statement>();
  return statement && opcode.op() != Op::Subtitle ? statement->help : 0;
}

uint16_t IfrGetPromptId(Opcode opcode) {
  if (!ifr::IsQuestion(opcode.op()) && opcode.op() != Op::ResetButton) return 0;
  const auto statement = opcode.As<ifr::Statement>();
  return statement ? statement->prompt : 0;
}

uint16_t IfrGetTitleId(Opcode opcode) {
  switch (opcode.op()) {
    case Op::Form: return opcode.As<ifr::Form>().value_or(ifr::Form{}).title;
    case Op::FormSet: return opcode.As<ifr::FormSet>().value_or(ifr::FormSet{}).title;
    case Op::Subtitle: return opcode.As<ifr::Statement>().value_or(ifr::Statement{}).prompt;
    default: return 0;
  }
}

uint64_t IfrGetMinimum(Opcode opcode) {
  if (opcode.op() == Op::Numeric) return opcode.As<ifr::Numeric>()->minimum;
  const auto text = opcode.As<ifr::TextField>();
  return text ? text->min_size : 0;
}

uint64_t IfrGetMaximum(Opcode opcode) {
  if (opcode.op() == Op::Numeric) return opcode.As<ifr::Numeric>()->maximum;
  const auto text = opcode.As<ifr::TextField>();
  return text ? text->max_size : 0;
}

uint64_t IfrGetStep(Opcode opcode) {
  return opcode.op() == Op::Numeric ? opcode.As<ifr::Numeric>()->step : 0;
}

size_t IfrGetStorageWidth(Opcode opcode) {
  switch (opcode.op()) {
    case Op::OneOf:
    case Op::Numeric: return opcode.As<ifr::Numeric>()->width();
    case Op::CheckBox: return 1;
    case Op::Password:
    case Op::String: return opcode.As<ifr::TextField>()->max_size * sizeof(char16_t);
    case Op::Date: return ifr::kDateSize;
    case Op::Time: return ifr::kTimeSize;
    default: return 0;
  }
}

uint16_t IfrGetVarOffset(const ControlInfo& control) {
  const auto question = control.opcode.As<ifr::Question>();
  const VariableInfo* variable = GetVariableInfo(control.variable);
  if (!question || !variable || variable->kind == StoreKind::NameValue) return 0;
  return question->store_info;
}

Bytes ReadIfrTypedValue(Opcode opcode) {
  if (const auto option = opcode.As<ifr::Option>()) {
    return ReadTypedValue(opcode, option->type, option->value);
  }
  if (const auto given = opcode.As<ifr::Default>()) {
    return ReadTypedValue(opcode, given->type, given->value);
  }
  return {};
}

}  // namespace engine
