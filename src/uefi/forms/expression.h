// The expressions of a form, written with the operators of C++:
//
//   setup[&Setup::fast_boot] == 0 || !IsAnyOf(mode, {Mode::Manual, Mode::Offset})
//   This() > setup[&Setup::upper_limit]
#pragma once

#include <initializer_list>
#include <type_traits>
#include <vector>

#include "uefi/forms/raw_opcode.h"
#include "uefi/forms/storage.h"

namespace uefi::forms {

class Question;

/// Names a question in an expression: by its storage, by itself or by its identifier. The question
/// may come later in the form set; of several on the same storage the first is meant.
struct QuestionRef {
  QuestionRef(const Storage& where) : storage(where) {}
  QuestionRef(const Question& target) : question(&target) {}
  explicit QuestionRef(ifr::QuestionId number) : id(number) {}

  Storage storage;
  const Question* question = nullptr;
  ifr::QuestionId id = 0;
};

class Expression {
 public:
  /// An opcode. The identifiers of `questions` come before its other fields.
  struct Term {
    RawOpcode opcode;
    std::vector<QuestionRef> questions = {};
  };

  /// TRUE or FALSE for a `bool`, else the narrowest constant.
  template <typename T>
  requires std::is_integral_v<T> || std::is_enum_v<T> Expression(T constant)
      : Expression(std::is_same_v<T, bool> ? Boolean(Number(constant).value != 0)
                                           : Constant(Number(constant).value)) {}
  /// The value of a question.
  Expression(const QuestionRef& question);
  Expression(const Storage& storage) : Expression(QuestionRef(storage)) {}
  Expression(const Question& question) : Expression(QuestionRef(question)) {}
  /// One opcode without operands.
  Expression(const RawOpcode& opcode) : terms_{{opcode}} {}
  explicit Expression(Term term) : terms_{std::move(term)} {}

  /// The parts one after another, in the order of evaluation: operands, then their operator.
  static Expression Sequence(std::initializer_list<Expression> parts);

  /// A longer expression is normally laid out as form compilers do it, with the scope bit on its
  /// first opcode and an END behind its last. This copy goes without both.
  Expression Flat() const;

  const std::vector<Term>& terms() const { return terms_; }
  bool is_flat() const { return flat_; }

 private:
  Expression() = default;
  static Expression Boolean(bool value);
  static Expression Constant(uint64_t value);

  std::vector<Term> terms_;
  bool flat_ = false;
};

/// Any operator of the standard: `Apply(Op::Length, {StringValue(name)})`.
Expression Apply(const RawOpcode& op, std::initializer_list<Expression> operands);
Expression Apply(ifr::Op op, std::initializer_list<Expression> operands = {});

/// The question in whose scope the expression stands.
Expression This();
Expression StringValue(ifr::StringId text);
Expression RuleValue(uint8_t rule);
Expression IsAnyOf(const QuestionRef& question, std::initializer_list<Number> values);
Expression Choose(const Expression& condition, const Expression& if_true,
                  const Expression& if_false);
/// Reads and writes a store without going through a question.
Expression Get(const Storage& storage);
Expression Set(const Storage& storage, const Expression& value);

struct Mapping {
  Number key;
  Number value;
};
Expression Map(const Expression& key, std::initializer_list<Mapping> mappings);

/// A question against a 16-bit constant gives EQ_ID_VAL, against another question EQ_ID_ID.
Expression operator==(const Expression& left, const Expression& right);
Expression operator!=(const Expression& left, const Expression& right);
Expression operator<(const Expression& left, const Expression& right);
Expression operator<=(const Expression& left, const Expression& right);
Expression operator>(const Expression& left, const Expression& right);
Expression operator>=(const Expression& left, const Expression& right);

/// The logical operators take booleans only; a check box is a number, so write `box == 1`.
Expression operator&&(const Expression& left, const Expression& right);
Expression operator||(const Expression& left, const Expression& right);
Expression operator!(const Expression& operand);

Expression operator+(const Expression& left, const Expression& right);
Expression operator-(const Expression& left, const Expression& right);
Expression operator*(const Expression& left, const Expression& right);
Expression operator/(const Expression& left, const Expression& right);
Expression operator%(const Expression& left, const Expression& right);
Expression operator&(const Expression& left, const Expression& right);
Expression operator|(const Expression& left, const Expression& right);

}  // namespace uefi::forms
