#include "engine/expression/ifr_value.h"

#include "engine/hii_strings.h"

namespace engine {

using uefi::ifr::Op;

std::optional<int> CompareIfrValues(const IfrValue& left, const IfrValue& right,
                                    EFI_HII_HANDLE strings) {
  if (!left.IsDefined() || !right.IsDefined() || left.IsString() != right.IsString()) {
    return std::nullopt;
  }
  if (!left.IsString()) {
    const auto difference = static_cast<int64_t>(left.number - right.number);
    return (difference > 0) - (difference < 0);
  }

  if (left.string_id() == right.string_id()) return 0;
  if (left.string_id() == 0 || right.string_id() == 0) return std::nullopt;
  const auto left_text = GetHiiString(strings, left.string_id());
  const auto right_text = GetHiiString(strings, right.string_id());
  if (!left_text || !right_text) return std::nullopt;
  return left_text->compare(*right_text);
}

std::optional<bool> ApplyRelation(Op relation, const IfrValue& left, const IfrValue& right,
                                  EFI_HII_HANDLE strings) {
  if (!right.IsInteger() && !right.IsBoolean() && !right.IsString()) return std::nullopt;
  const std::optional<int> order = CompareIfrValues(left, right, strings);
  if (!order) return std::nullopt;
  switch (relation) {
    case Op::Equal: return *order == 0;
    case Op::NotEqual: return *order != 0;
    case Op::GreaterThan: return *order > 0;
    case Op::GreaterEqual: return *order >= 0;
    case Op::LessThan: return *order < 0;
    case Op::LessEqual: return *order <= 0;
    default: return std::nullopt;
  }
}

std::optional<uint64_t> ApplyArithmetic(Op op, uint64_t left, uint64_t right) {
  constexpr uint64_t kBits = 64;
  if (right == 0 && (op == Op::Divide || op == Op::Modulo)) return std::nullopt;
  switch (op) {
    case Op::BitwiseAnd: return left & right;
    case Op::BitwiseOr: return left | right;
    case Op::ShiftLeft: return left << (right % kBits);
    case Op::ShiftRight: return left >> (right % kBits);
    case Op::Add: return left + right;
    case Op::Subtract: return left - right;
    case Op::Multiply: return left * right;
    case Op::Divide: return left / right;
    case Op::Modulo: return left % right;
    default: return std::nullopt;
  }
}

}  // namespace engine
