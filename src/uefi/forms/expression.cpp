#include "uefi/forms/expression.h"

#include <optional>

namespace uefi::forms {
namespace {

using ifr::Op;

const QuestionRef* AsQuestion(const Expression& expression) {
  const auto& terms = expression.terms();
  if (terms.size() != 1 || terms[0].questions.empty()) return nullptr;
  return terms[0].opcode.op() == Op::QuestionRef1 ? &terms[0].questions[0] : nullptr;
}

std::optional<uint16_t> AsShortConstant(const Expression& expression) {
  if (expression.terms().size() != 1) return std::nullopt;
  const RawOpcode& opcode = expression.terms()[0].opcode;
  switch (opcode.op()) {
    case Op::False: return 0;
    case Op::True: return 1;
    case Op::Uint8: return opcode.fields()[0];
    case Op::Uint16: return static_cast<uint16_t>(opcode.fields()[0] | opcode.fields()[1] << 8);
    default: return std::nullopt;
  }
}

RawOpcode StoreAccess(Op op, const Storage& storage) {
  return RawOpcode(op).U16(storage.store).U16(storage.info).Type(NumberType(storage.width));
}

}  // namespace

Expression::Expression(const QuestionRef& question)
    : terms_{{RawOpcode(Op::QuestionRef1), {question}}} {}

Expression Expression::Boolean(bool value) { return RawOpcode(value ? Op::True : Op::False); }

Expression Expression::Constant(uint64_t value) {
  if (value <= UINT8_MAX) return RawOpcode(Op::Uint8).Integer(value, sizeof(uint8_t));
  if (value <= UINT16_MAX) return RawOpcode(Op::Uint16).Integer(value, sizeof(uint16_t));
  if (value <= UINT32_MAX) return RawOpcode(Op::Uint32).Integer(value, sizeof(uint32_t));
  return RawOpcode(Op::Uint64).Integer(value, sizeof(uint64_t));
}

Expression Expression::Sequence(std::initializer_list<Expression> parts) {
  Expression whole;
  for (const Expression& part : parts) {
    whole.terms_.insert(whole.terms_.end(), part.terms_.begin(), part.terms_.end());
  }
  return whole;
}

Expression Expression::Flat() const {
  Expression copy = *this;
  copy.flat_ = true;
  return copy;
}

Expression Apply(const RawOpcode& op, std::initializer_list<Expression> operands) {
  return Expression::Sequence({Expression::Sequence(operands), op});
}

Expression Apply(Op op, std::initializer_list<Expression> operands) {
  return Apply(RawOpcode(op), operands);
}

Expression This() { return Apply(Op::This); }

Expression StringValue(ifr::StringId text) { return RawOpcode(Op::StringRef1).U16(text); }

Expression RuleValue(uint8_t rule) { return RawOpcode(Op::RuleRef).U8(rule); }

Expression IsAnyOf(const QuestionRef& question, std::initializer_list<Number> values) {
  RawOpcode list(Op::EqIdValList);
  list.Integer(values.size(), sizeof(uint16_t));
  for (Number number : values) list.Integer(number.value, sizeof(uint16_t));
  return Expression(Expression::Term{list, {question}});
}

Expression Choose(const Expression& condition, const Expression& if_true,
                  const Expression& if_false) {
  return Apply(Op::Conditional, {condition, if_false, if_true});
}

Expression Get(const Storage& storage) { return StoreAccess(Op::Get, storage); }

Expression Set(const Storage& storage, const Expression& value) {
  return Apply(StoreAccess(Op::Set, storage), {value});
}

Expression Map(const Expression& key, std::initializer_list<Mapping> mappings) {
  Expression map = Apply(RawOpcode(Op::Map).Scoped(), {key});
  for (const Mapping& mapping : mappings) {
    map = Expression::Sequence({map, mapping.key.value, mapping.value.value});
  }
  return Apply(Op::End, {map});
}

Expression operator==(const Expression& left, const Expression& right) {
  if (const QuestionRef* question = AsQuestion(left)) {
    if (auto constant = AsShortConstant(right)) {
      return Expression(Expression::Term{RawOpcode(Op::EqIdVal).U16(*constant), {*question}});
    }
    if (const QuestionRef* other = AsQuestion(right)) {
      return Expression(Expression::Term{RawOpcode(Op::EqIdId), {*question, *other}});
    }
  }
  return Apply(Op::Equal, {left, right});
}

Expression operator!=(const Expression& left, const Expression& right) { return !(left == right); }

Expression operator!(const Expression& operand) { return Apply(Op::Not, {operand}); }

Expression operator<(const Expression& left, const Expression& right) {
  return Apply(Op::LessThan, {left, right});
}

Expression operator<=(const Expression& left, const Expression& right) {
  return Apply(Op::LessEqual, {left, right});
}

Expression operator>(const Expression& left, const Expression& right) {
  return Apply(Op::GreaterThan, {left, right});
}

Expression operator>=(const Expression& left, const Expression& right) {
  return Apply(Op::GreaterEqual, {left, right});
}

Expression operator&&(const Expression& left, const Expression& right) {
  return Apply(Op::And, {left, right});
}

Expression operator||(const Expression& left, const Expression& right) {
  return Apply(Op::Or, {left, right});
}

Expression operator+(const Expression& left, const Expression& right) {
  return Apply(Op::Add, {left, right});
}

Expression operator-(const Expression& left, const Expression& right) {
  return Apply(Op::Subtract, {left, right});
}

Expression operator*(const Expression& left, const Expression& right) {
  return Apply(Op::Multiply, {left, right});
}

Expression operator/(const Expression& left, const Expression& right) {
  return Apply(Op::Divide, {left, right});
}

Expression operator%(const Expression& left, const Expression& right) {
  return Apply(Op::Modulo, {left, right});
}

Expression operator&(const Expression& left, const Expression& right) {
  return Apply(Op::BitwiseAnd, {left, right});
}

Expression operator|(const Expression& left, const Expression& right) {
  return Apply(Op::BitwiseOr, {left, right});
}

}  // namespace uefi::forms
