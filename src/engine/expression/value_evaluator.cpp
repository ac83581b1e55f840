#include "engine/expression/value_evaluator.h"

#include "engine/expression/expression_stacks.h"
#include "engine/expression/question_access.h"
#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "uefi/bytes.h"
#include "uefi/scope.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;
using ifr::Op;

constexpr IfrValue kUndefined{IfrValue::Type::Undefined};

IfrValue EvaluateValueOpcode(Opcode opcode) {
  const auto constant = opcode.As<ifr::Constant>();
  return constant ? IfrValue{constant->type, constant->value} : kUndefined;
}

struct Slice {
  VariableIndex variable;
  size_t offset;
  size_t width;
};

/// What a GET or SET addresses; nothing when that is no part of a store of the form set.
std::optional<Slice> FindSlice(const ifr::StoreAccess& access, EFI_HII_HANDLE handle) {
  for (VariableIndex index = 0; index < Variables().size(); ++index) {
    const VariableInfo& variable = Variables()[index];
    if (variable.handle != handle || variable.store_id != access.store) continue;
    const bool by_name = variable.kind == StoreKind::NameValue;
    if (by_name && variable.store_info != access.store_info) continue;

    const Slice slice{index, by_name ? size_t{0} : access.store_info, ifr::ValueWidth(access.type)};
    if (slice.offset + slice.width <= variable.size) return slice;
  }
  return std::nullopt;
}

class ValueEvaluator {
 public:
  explicit ValueEvaluator(const ControlInfo& control) : control_(control) {}

  IfrValue Evaluate(Opcode first);

 private:
  void Apply(Opcode opcode);
  void Compare(Op relation);
  void Calculate(Op op);
  void Choose();
  void Map(Opcode map);
  void Get(const ifr::StoreAccess& access);
  void Set(const ifr::StoreAccess& access);

  /// A value that cannot be pushed makes the whole result undefined.
  void Push(const IfrValue& value) { full_ |= EFI_ERROR(PushValue(value)); }
  IfrValue Pop();
  const IfrValue* Top() const;

  const ControlInfo& control_;
  /// The values below are those of an evaluation that this one runs inside.
  const size_t base_ = ValueStack().size();
  bool full_ = false;
};

IfrValue ValueEvaluator::Evaluate(Opcode first) {
  const uefi::ScopeExit drop([this] { ValueStack().Truncate(base_); });
  const Opcode last = first.Last();
  for (Opcode opcode = first; opcode && last; opcode = opcode.Next()) {
    if (opcode.op() == Op::Undefined) return kUndefined;
    Apply(opcode);
    if (opcode.op() == Op::Map) opcode = opcode.Last();
    if (opcode == last) break;
  }
  return full_ ? kUndefined : Pop();
}

IfrValue ValueEvaluator::Pop() {
  IfrValue top = kUndefined;
  if (ValueStack().size() > base_) PopValue(top);
  return top;
}

const IfrValue* ValueEvaluator::Top() const {
  if (ValueStack().size() <= base_) return nullptr;
  return &ValueStack().entries().back();
}

void ValueEvaluator::Apply(Opcode opcode) {
  const Op op = opcode.op();
  if (IsRelation(op)) return Compare(op);
  if (IsArithmetic(op)) return Calculate(op);
  switch (op) {
    case Op::Uint8:
    case Op::Uint16:
    case Op::Uint32:
    case Op::Uint64: return Push(EvaluateValueOpcode(opcode));
    case Op::This: return Push(GetOwnValue(control_).value_or(kUndefined));
    case Op::Conditional: return Choose();
    case Op::Map: return Map(opcode);
    case Op::Get: return Get(*opcode.As<ifr::StoreAccess>());
    case Op::Set: return Set(*opcode.As<ifr::StoreAccess>());
    default: return;
  }
}

void ValueEvaluator::Compare(Op relation) {
  const IfrValue right = Pop();
  const IfrValue left = Pop();
  if (const auto holds = ApplyRelation(relation, left, right, control_.handle)) {
    Push(IfrValue::Boolean(*holds));
  }
}

void ValueEvaluator::Calculate(Op op) {
  const IfrValue right = Pop();
  const IfrValue left = Pop();
  if (op == Op::Modulo) return Push(kUndefined);
  if (!left.IsNumeric() || !right.IsNumeric()) return Push({IfrValue::Type::Uint8, 0});
  const std::optional<uint64_t> result = ApplyArithmetic(op, left.number, right.number);
  Push(result ? IfrValue::Number(*result) : kUndefined);
}

void ValueEvaluator::Choose() {
  const IfrValue if_true = Pop();
  const IfrValue if_false = Pop();
  Push(Pop().number != 0 ? if_true : if_false);
}

void ValueEvaluator::Map(Opcode map) {
  const IfrValue sought = Pop();
  std::optional<IfrValue> key;
  for (Opcode item : map.Children()) {
    if (!key) {
      key = EvaluateValueOpcode(item);
    } else if (CompareIfrValues(*std::exchange(key, std::nullopt), sought, control_.handle) == 0) {
      return Push(EvaluateValueOpcode(item));
    }
  }
  Push(kUndefined);
}

void ValueEvaluator::Get(const ifr::StoreAccess& access) {
  const std::optional<Slice> slice = FindSlice(access, control_.handle);
  if (!slice) return;
  uint64_t number = 0;
  CacheRead(CurrentValues, slice->variable, slice->offset,
            uefi::MutableBytesOf(number).first(slice->width));
  Push(IfrValue::Number(number));
}

void ValueEvaluator::Set(const ifr::StoreAccess& access) {
  const std::optional<Slice> slice = FindSlice(access, control_.handle);
  const IfrValue* top = Top();
  if (!slice || !top || !top->IsDefined()) return;
  CacheWrite(CurrentValues, slice->variable, slice->offset,
             uefi::BytesOf(top->number).first(slice->width));
}

}  // namespace

IfrValue EvaluateValueExpression(Opcode first, const ControlInfo& control) {
  return ValueEvaluator(control).Evaluate(first);
}

void RunValueExpressions(const ControlInfo& control) {
  for (Opcode opcode : control.opcode.Scope()) {
    const Opcode next = opcode.Next();
    if (opcode.op() == Op::Read) {
      const IfrValue value = EvaluateValueExpression(next, control);
      if (value.IsDefined()) SetQuestionValue(control.question_id, control.page, value);
    } else if (opcode.op() == Op::Write) {
      EvaluateValueExpression(next, control);
    } else if (opcode.op() == Op::Default && next.op() == Op::Value) {
      EvaluateValueExpression(next.Next(), control);
    }
  }
}

}  // namespace engine
