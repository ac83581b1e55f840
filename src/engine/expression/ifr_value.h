#pragma once

#include <cstdint>
#include <optional>

#include "uefi/ifr_opcode.h"

namespace engine {

/// An operand or the result of an expression.
struct IfrValue {
  using Type = uefi::ifr::ValueType;

  /// Conditions mark an undefined value as `Other`, value expressions as `Undefined`.
  Type type = Type::Other;
  /// A string's identifier; a date's or a time's bytes.
  uint64_t number = 0;

  static constexpr IfrValue Number(uint64_t value) { return {Type::Uint64, value}; }
  static constexpr IfrValue Boolean(bool value) { return {Type::Boolean, value}; }
  static constexpr IfrValue String(uint16_t id) { return {Type::String, id}; }

  bool IsInteger() const { return type <= Type::Uint64; }
  /// Whether arithmetic takes it: an integer, a boolean, a time or a date.
  bool IsNumeric() const { return type <= Type::Date; }
  bool IsBoolean() const { return type == Type::Boolean; }
  bool IsString() const { return type == Type::String; }
  bool IsDefined() const { return type < Type::Other; }
  bool IsTrue() const { return IsNumeric() && number != 0; }
  uint16_t string_id() const { return static_cast<uint16_t>(number); }

  bool operator==(const IfrValue&) const = default;
};

/// Negative, 0 or positive; nothing for values that cannot be compared. Numbers compare by their
/// signed difference, strings by their texts in the package list `strings`.
std::optional<int> CompareIfrValues(const IfrValue& left, const IfrValue& right,
                                    EFI_HII_HANDLE strings);

constexpr bool IsRelation(uefi::ifr::Op op) {
  return op >= uefi::ifr::Op::Equal && op <= uefi::ifr::Op::LessEqual;
}

/// Whether the relation, EQUAL to LESS_EQUAL, holds; nothing when the operands are refused.
std::optional<bool> ApplyRelation(uefi::ifr::Op relation, const IfrValue& left,
                                  const IfrValue& right, EFI_HII_HANDLE strings);

/// Whether this is a bitwise or arithmetic operator with two operands.
constexpr bool IsArithmetic(uefi::ifr::Op op) {
  using uefi::ifr::Op;
  return op >= Op::BitwiseAnd && op <= Op::Modulo && op != Op::BitwiseNot;
}

/// The wrapping 64-bit result; nothing for a divisor of 0.
std::optional<uint64_t> ApplyArithmetic(uefi::ifr::Op op, uint64_t left, uint64_t right);

}  // namespace engine
