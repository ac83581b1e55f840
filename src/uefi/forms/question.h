#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "uefi/forms/expression.h"

namespace uefi::forms {

class PackageWriter;

/// One option of a one-of or an ordered list.
struct Choice {
  ifr::StringId text;
  Number value;
};

/// A question that `FormSetBuilder` has added. Its details follow as a chain of calls, in any
/// order.
class Question {
 public:
  Question(ifr::Op op, Storage storage, ifr::StringId prompt, ifr::StringId help);

  /// Fixes the identifier, for a question that a callback or a stored favourite must recognise.
  /// The others are numbered in order from `FormSetBuilder::kFirstAutomaticId`.
  Question& Id(Number id);
  /// Has every change go through the driver's callback.
  Question& Interactive() { return AddFlag(ifr::kQuestionCallback); }
  Question& ReadOnly() { return AddFlag(ifr::kQuestionReadOnly); }
  Question& ResetRequired() { return AddFlag(ifr::kQuestionResetRequired); }

  /// The limits of a number, or of the length of a text. Without them, all that the storage holds.
  Question& Range(Number minimum, Number maximum, Number step = 1);
  Question& Hex();
  Question& Signed();
  /// Has a date or time show a clock in place of a variable.
  Question& From(ifr::DateTimeStorage clock);

  Question& Option(ifr::StringId text, Number value);
  Question& Options(std::span<const Choice> choices);
  Question& Options(std::initializer_list<Choice> choices);
  /// An option that is left out while `suppressed` holds.
  Question& OptionUnless(const Expression& suppressed, ifr::StringId text, Number value);

  /// The standard default, and the manufacturing default unless that is given too. For a text it is
  /// a string identifier; for a date or time, the bytes of the value as a little-endian number.
  Question& Default(Number value);
  Question& ManufacturingDefault(Number value);
  /// The default of an ordered list, for both stores.
  Question& DefaultOrder(std::initializer_list<Number> values);
  /// A DEFAULT opcode for any store, such as the one that a reset button names.
  Question& DefaultFor(ifr::DefaultId store, Number value);
  Question& ComputedDefault(const Expression& value);

  Question& InconsistentIf(const Expression& condition, ifr::StringId message);
  Question& NoSubmitIf(const Expression& condition, ifr::StringId message);
  Question& OnRead(const Expression& value);
  Question& OnWrite(const Expression& effect);

  Question& RefreshEvery(uint8_t seconds);
  Question& RefreshOn(const EFI_GUID& event_group);
  /// The configuration string that an action sends.
  Question& Config(ifr::StringId config);
  /// Has a link lead to a form of another form set.
  Question& InFormSet(const EFI_GUID& form_set);

  /// Any other opcode for the question's scope.
  Question& Raw(const RawOpcode& opcode);

 private:
  friend class FormSetBuilder;
  friend class PackageWriter;

  struct OptionEntry {
    Choice choice;
    std::optional<Expression> suppressed;
  };

  Question& AddFlag(uint8_t flag);
  Question& AddExpression(const RawOpcode& head, const Expression& expression);
  ifr::ValueType value_type() const;
  RawOpcode DefaultOpcode(ifr::DefaultId store, uint64_t value) const;
  RawOpcode Head(ifr::QuestionId id) const;
  void AppendLimits(RawOpcode& head) const;
  uint8_t DefaultFlags(uint64_t value, uint8_t standard, uint8_t manufacturing) const;
  std::optional<uint64_t> manufacturing_default() const;
  bool NeedsDefaultOpcode(std::optional<uint64_t> value) const;
  void WriteOption(const OptionEntry& option, PackageWriter& out) const;
  void Write(PackageWriter& out) const;

  ifr::Op op_;
  Storage storage_;
  ifr::StringId prompt_;
  ifr::StringId help_;
  ifr::QuestionId id_ = 0;
  uint8_t flags_ = 0;

  uint64_t minimum_ = 0;
  std::optional<uint64_t> maximum_;
  uint64_t step_ = 1;
  ifr::Display display_ = ifr::Display::Decimal;
  ifr::DateTimeStorage clock_ = ifr::DateTimeStorage::Variable;
  std::optional<ifr::StringId> config_;
  ifr::Ref target_;

  std::optional<uint64_t> standard_default_;
  std::optional<uint64_t> manufacturing_default_;
  std::vector<OptionEntry> options_;
  /// The rest of the scope; a single opcode counts as an expression here.
  std::vector<Expression> scope_;
};

}  // namespace uefi::forms
