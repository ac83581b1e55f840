// The two stacks of the expression evaluators, which live as long as the driver: the opcodes of
// the expressions being evaluated, and the values of their operands. Each evaluation uses the part
// of the value stack above where it found it, so a rule that another expression names leaves that
// expression's operands in place.
#pragma once

#include <algorithm>
#include <span>
#include <type_traits>

#include "engine/expression/ifr_value.h"
#include "engine/records.h"
#include "uefi/pool.h"
#include "uefi/status.h"

namespace engine {

/// Entries in a pool buffer that grows by kGrowth entries, allocated fallibly.
template <typename Entry>
class ExpressionStack {
  static_assert(std::is_trivially_copyable_v<Entry>);

 public:
  static constexpr size_t kGrowth = 100;

  /// EFI_OUT_OF_RESOURCES when a full stack cannot grow; the stack is then unchanged.
  EFI_STATUS Push(const Entry& entry) {
    if (count_ == capacity()) RETURN_IF_ERROR(Grow());
    slots()[count_++] = entry;
    return EFI_SUCCESS;
  }

  /// EFI_ACCESS_DENIED on an empty stack.
  EFI_STATUS Pop(Entry& entry) {
    if (count_ == 0) return EFI_ACCESS_DENIED;
    entry = slots()[--count_];
    return EFI_SUCCESS;
  }

  /// Room for kGrowth more entries: a new buffer, the old entries copied, the old buffer freed.
  EFI_STATUS Grow() {
    auto grown = uefi::PoolBuffer::Allocate((capacity() + kGrowth) * sizeof(Entry));
    if (!grown) return EFI_OUT_OF_RESOURCES;
    std::copy_n(storage_.data(), count_ * sizeof(Entry), grown->data());
    storage_ = *std::move(grown);
    return EFI_SUCCESS;
  }

  size_t size() const { return count_; }
  std::span<const Entry> entries() const {
    return {reinterpret_cast<const Entry*>(storage_.data()), count_};
  }
  size_t capacity() const { return storage_.size() / sizeof(Entry); }
  /// Drops the entries above `size`.
  void Truncate(size_t size) { count_ = std::min(count_, size); }

 private:
  Entry* slots() { return reinterpret_cast<Entry*>(storage_.data()); }

  uefi::PoolBuffer storage_;
  size_t count_ = 0;
};

enum class ExpressionStackId { Scope, Value };

ExpressionStack<Opcode>& ScopeStack();
ExpressionStack<IfrValue>& ValueStack();

EFI_STATUS PushScope(Opcode opcode);
EFI_STATUS PopScope(Opcode& opcode);
EFI_STATUS PushValue(const IfrValue& value);
EFI_STATUS PopValue(IfrValue& value);
EFI_STATUS GrowExpressionStack(ExpressionStackId stack);

}  // namespace engine
