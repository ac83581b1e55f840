// The bounds-checked way through a forms package.
//
//   for (ifr::Opcode inner : question.Scope()) {
//     if (auto option = inner.As<ifr::Option>()) ...
//   }
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "uefi/ifr.h"

namespace uefi::ifr {

class OpcodeRange;

/// A position in a stream of opcodes that somebody else owns; as cheap to copy as a span.
///
/// A non-empty `Opcode` lies wholly inside its stream and is long enough for its fields. Every step
/// that would leave the stream or meet a malformed opcode gives an empty one, and every operation
/// on an empty one gives nothing, so walks need no checks of their own.
class Opcode {
 public:
  Opcode() = default;

  /// The opcode at the start of `stream`.
  static Opcode First(std::span<const uint8_t> stream);
  /// The opcode `offset` bytes into a forms package, whose header counts; by default the first.
  static Opcode InPackage(std::span<const uint8_t> package, size_t offset = kPackageHeaderSize);

  explicit operator bool() const { return at_ != nullptr; }
  bool operator==(const Opcode& other) const { return at_ == other.at_; }
  /// Whether this lies before `other`, an opcode of the same stream.
  bool Precedes(Opcode other) const { return at_ && other.at_ && at_ < other.at_; }

  Op op() const { return at_ ? static_cast<Op>(at_[0]) : Op::None; }
  size_t length() const { return at_ ? at_[1] & kMaxOpcodeLength : 0; }
  bool opens_scope() const { return at_ && (at_[1] & kScopeBit) && op() != Op::End; }
  const uint8_t* data() const { return at_; }
  /// The opcode alone, with its header.
  std::span<const uint8_t> bytes() const { return {at_, length()}; }
  /// The stream from this opcode on.
  std::span<const uint8_t> rest() const { return {at_, end_}; }

  /// The fields, if this is an opcode that has them. `Fields` is one of the structs of `ifr.h`.
  template <typename Fields>
  std::optional<Fields> As() const;

  /// The opcode right behind this one: the first of its scope, if it opens one.
  Opcode Next() const { return First(rest().subspan(length())); }
  /// The END that closes the scope; the opcode itself if it opens none.
  Opcode Last() const;
  /// The opcode behind this one and its whole scope.
  Opcode NextSibling() const { return Last().Next(); }
  /// The opcode with its whole scope; empty if the scope is never closed.
  std::span<const uint8_t> Extent() const;

  /// Every opcode inside the scope, at any depth, without the END that closes it.
  OpcodeRange Scope() const;
  /// The opcodes directly inside the scope.
  OpcodeRange Children() const;
  /// The first `op` inside the scope, at any depth.
  Opcode FindInScope(Op op) const;

 private:
  Opcode(const uint8_t* at, const uint8_t* end) : at_(at), end_(end) {}

  const uint8_t* at_ = nullptr;
  const uint8_t* end_ = nullptr;
};

/// The opcodes from one position up to the END of the scope that holds it.
class OpcodeRange {
 public:
  enum class Nested : bool { Skip, Enter };

  class Iterator {
   public:
    Iterator(Opcode first, Nested nested);
    Opcode operator*() const { return current_; }
    Iterator& operator++();
    bool operator==(std::nullptr_t) const { return !current_; }

   private:
    Opcode current_;
    Nested nested_;
    size_t depth_ = 0;
  };

  OpcodeRange(Opcode first, Nested nested) : first_(first), nested_(nested) {}
  Iterator begin() const { return {first_, nested_}; }
  std::nullptr_t end() const { return nullptr; }

 private:
  Opcode first_;
  Nested nested_;
};

/// Whether `package` is a forms package that consists of well-formed opcodes up to its stated
/// length and closes every scope that it opens.
bool IsWellFormedPackage(std::span<const uint8_t> package);

template <>
std::optional<Action> Opcode::As() const;
template <>
std::optional<Check> Opcode::As() const;
template <>
std::optional<CheckBox> Opcode::As() const;
template <>
std::optional<Comparison> Opcode::As() const;
template <>
std::optional<Constant> Opcode::As() const;
template <>
std::optional<DateTime> Opcode::As() const;
template <>
std::optional<Default> Opcode::As() const;
template <>
std::optional<ForeignQuestion> Opcode::As() const;
template <>
std::optional<Form> Opcode::As() const;
template <>
std::optional<FormSet> Opcode::As() const;
template <>
std::optional<Guided> Opcode::As() const;
template <>
std::optional<Numeric> Opcode::As() const;
template <>
std::optional<Operand> Opcode::As() const;
template <>
std::optional<Option> Opcode::As() const;
template <>
std::optional<OrderedList> Opcode::As() const;
template <>
std::optional<Question> Opcode::As() const;
template <>
std::optional<QuestionPair> Opcode::As() const;
template <>
std::optional<Ref> Opcode::As() const;
template <>
std::optional<Refresh> Opcode::As() const;
template <>
std::optional<ResetButton> Opcode::As() const;
template <>
std::optional<Rule> Opcode::As() const;
template <>
std::optional<Statement> Opcode::As() const;
template <>
std::optional<Store> Opcode::As() const;
template <>
std::optional<StoreAccess> Opcode::As() const;
template <>
std::optional<StoreDevice> Opcode::As() const;
template <>
std::optional<Text> Opcode::As() const;
template <>
std::optional<TextField> Opcode::As() const;

}  // namespace uefi::ifr
