#include "uefi/forms/question.h"

#include <algorithm>

#include "uefi/forms/package_writer.h"

namespace uefi::forms {

using ifr::Op;
using ifr::ValueType;

Question::Question(Op op, Storage storage, ifr::StringId prompt, ifr::StringId help)
    : op_(op), storage_(storage), prompt_(prompt), help_(help) {}

Question& Question::Id(Number id) {
  id_ = static_cast<ifr::QuestionId>(id.value);
  return *this;
}

Question& Question::AddFlag(uint8_t flag) {
  flags_ |= flag;
  return *this;
}

Question& Question::Range(Number minimum, Number maximum, Number step) {
  minimum_ = minimum.value;
  maximum_ = maximum.value;
  step_ = step.value;
  return *this;
}

Question& Question::Hex() {
  display_ = ifr::Display::Hex;
  return *this;
}

Question& Question::Signed() {
  display_ = ifr::Display::SignedDecimal;
  return *this;
}

Question& Question::From(ifr::DateTimeStorage clock) {
  clock_ = clock;
  return *this;
}

Question& Question::Option(ifr::StringId text, Number value) {
  options_.push_back({{text, value}, std::nullopt});
  return *this;
}

Question& Question::Options(std::span<const Choice> choices) {
  for (const Choice& choice : choices) Option(choice.text, choice.value);
  return *this;
}

Question& Question::Options(std::initializer_list<Choice> choices) {
  return Options(std::span(choices.begin(), choices.size()));
}

Question& Question::OptionUnless(const Expression& suppressed, ifr::StringId text, Number value) {
  options_.push_back({{text, value}, suppressed});
  return *this;
}

Question& Question::Default(Number value) {
  standard_default_ = value.value;
  return *this;
}

Question& Question::ManufacturingDefault(Number value) {
  manufacturing_default_ = value.value;
  return *this;
}

Question& Question::DefaultOrder(std::initializer_list<Number> values) {
  for (ifr::DefaultId store : {ifr::kStandardDefaults, ifr::kManufacturingDefaults}) {
    RawOpcode opcode = RawOpcode(Op::Default).U16(store).Type(ValueType::Buffer);
    for (Number number : values) opcode.Integer(number.value, storage_.element_width);
    Raw(opcode);
  }
  return *this;
}

Question& Question::DefaultFor(ifr::DefaultId store, Number value) {
  return Raw(DefaultOpcode(store, value.value));
}

Question& Question::ComputedDefault(const Expression& value) {
  Raw(RawOpcode(Op::Default).U16(ifr::kStandardDefaults).Type(ValueType::Other).Scoped());
  AddExpression(RawOpcode(Op::Value).Scoped(), value);
  return Raw(RawOpcode(Op::End));
}

Question& Question::InconsistentIf(const Expression& condition, ifr::StringId message) {
  return AddExpression(RawOpcode(Op::InconsistentIf).U16(message).Scoped(), condition);
}

Question& Question::NoSubmitIf(const Expression& condition, ifr::StringId message) {
  return AddExpression(RawOpcode(Op::NoSubmitIf).U16(message).Scoped(), condition);
}

Question& Question::OnRead(const Expression& value) {
  return AddExpression(RawOpcode(Op::Read), value);
}

Question& Question::OnWrite(const Expression& effect) {
  return AddExpression(RawOpcode(Op::Write), effect);
}

Question& Question::RefreshEvery(uint8_t seconds) {
  return Raw(RawOpcode(Op::Refresh).U8(seconds));
}

Question& Question::RefreshOn(const EFI_GUID& event_group) {
  return Raw(RawOpcode(Op::RefreshId).Guid(event_group));
}

Question& Question::Config(ifr::StringId config) {
  config_ = config;
  return *this;
}

Question& Question::InFormSet(const EFI_GUID& form_set) {
  target_.form_set = form_set;
  return *this;
}

Question& Question::Raw(const RawOpcode& opcode) {
  scope_.emplace_back(opcode);
  return *this;
}

Question& Question::AddExpression(const RawOpcode& head, const Expression& expression) {
  Raw(head);
  scope_.push_back(expression);
  return head.scoped() ? Raw(RawOpcode(Op::End)) : *this;
}

ValueType Question::value_type() const {
  switch (op_) {
    case Op::CheckBox: return ValueType::Boolean;
    case Op::Date: return ValueType::Date;
    case Op::Time: return ValueType::Time;
    case Op::String:
    case Op::Password: return ValueType::String;
    case Op::OrderedList: return NumberType(storage_.element_width);
    default: return NumberType(storage_.width);
  }
}

RawOpcode Question::DefaultOpcode(ifr::DefaultId store, uint64_t value) const {
  const ValueType type = value_type();
  return RawOpcode(Op::Default).U16(store).Type(type).Integer(value, ifr::ValueWidth(type));
}

std::optional<uint64_t> Question::manufacturing_default() const {
  return manufacturing_default_ ? manufacturing_default_ : standard_default_;
}

uint8_t Question::DefaultFlags(uint64_t value, uint8_t standard, uint8_t manufacturing) const {
  return (standard_default_ == value ? standard : 0) |
         (manufacturing_default() == value ? manufacturing : 0);
}

/// Check boxes and options carry their defaults as flags.
bool Question::NeedsDefaultOpcode(std::optional<uint64_t> value) const {
  const auto is_default = [&](const OptionEntry& entry) {
    return entry.choice.value.value == value;
  };
  return value && op_ != Op::CheckBox && std::none_of(options_.begin(), options_.end(), is_default);
}

void Question::AppendLimits(RawOpcode& head) const {
  uint64_t minimum = minimum_;
  uint64_t maximum = maximum_.value_or(UINT64_MAX);
  if (!options_.empty()) {
    minimum = UINT64_MAX;
    maximum = 0;
    for (const OptionEntry& entry : options_) {
      minimum = std::min(minimum, entry.choice.value.value);
      maximum = std::max(maximum, entry.choice.value.value);
    }
  }
  head.U8(static_cast<uint8_t>(value_type()) | static_cast<uint8_t>(display_));
  for (uint64_t limit : {minimum, maximum, op_ == Op::OneOf ? 0 : step_}) {
    head.Integer(limit, storage_.width);
  }
}

RawOpcode Question::Head(ifr::QuestionId id) const {
  RawOpcode head(op_);
  head.U16(prompt_).U16(help_).U16(id).U16(storage_.store).U16(storage_.info).U8(flags_);
  const uint64_t max_characters = maximum_.value_or(storage_.width / sizeof(char16_t));
  switch (op_) {
    case Op::OneOf:
    case Op::Numeric: AppendLimits(head); break;
    case Op::CheckBox:
      head.U8(DefaultFlags(1, ifr::kCheckBoxDefault, ifr::kCheckBoxDefaultMfg));
      break;
    case Op::Password: head.Integer(minimum_, 2).Integer(max_characters, 2); break;
    case Op::String: head.Integer(minimum_, 1).Integer(max_characters, 1).U8(0); break;
    case Op::Date:
    case Op::Time: head.U8(static_cast<uint8_t>(clock_)); break;
    case Op::OrderedList: head.Integer(storage_.width / storage_.element_width, 1).U8(0); break;
    case Op::Action: head.U16(config_.value_or(0)); break;
    case Op::Ref:
      head.U16(target_.form.value_or(0));
      if (target_.question || target_.form_set) head.U16(target_.question.value_or(0));
      if (target_.form_set) head.Guid(*target_.form_set);
      break;
    default: break;
  }
  return head;
}

void Question::WriteOption(const OptionEntry& option, PackageWriter& out) const {
  if (option.suppressed) {
    out.Write(RawOpcode(Op::SuppressIf).Scoped());
    out.Write(*option.suppressed);
  }
  const uint64_t value = option.choice.value.value;
  const ValueType type = value_type();
  const uint8_t flags = DefaultFlags(value, ifr::kOptionDefault, ifr::kOptionDefaultMfg);
  out.Write(RawOpcode(Op::OneOfOption)
                .U16(option.choice.text)
                .U8(flags | static_cast<uint8_t>(type))
                .Type(type)
                .Integer(value, ifr::ValueWidth(type)));
  if (option.suppressed) out.Write(RawOpcode(Op::End));
}

void Question::Write(PackageWriter& out) const {
  out.Write(Head(out.Resolve(*this)).Scoped());
  for (const OptionEntry& option : options_) WriteOption(option, out);
  if (NeedsDefaultOpcode(standard_default_)) {
    out.Write(DefaultOpcode(ifr::kStandardDefaults, *standard_default_));
  }
  if (NeedsDefaultOpcode(manufacturing_default())) {
    out.Write(DefaultOpcode(ifr::kManufacturingDefaults, *manufacturing_default()));
  }
  for (const Expression& item : scope_) out.Write(item);
  out.Write(RawOpcode(Op::End));
}

}  // namespace uefi::forms
