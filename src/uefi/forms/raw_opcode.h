#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "uefi/ifr.h"

namespace uefi::forms {

/// One opcode, spelled field by field: `RawOpcode(Op::StringRef1).U16(name)`.
class RawOpcode {
 public:
  explicit RawOpcode(ifr::Op op) : op_(op) {}

  /// Appends the low `width` bytes of `value`.
  RawOpcode& Integer(uint64_t value, size_t width);
  RawOpcode& U8(uint8_t value) { return Integer(value, sizeof(value)); }
  RawOpcode& U16(uint16_t value) { return Integer(value, sizeof(value)); }
  RawOpcode& U32(uint32_t value) { return Integer(value, sizeof(value)); }
  RawOpcode& Type(ifr::ValueType type) { return U8(static_cast<uint8_t>(type)); }
  RawOpcode& Guid(const EFI_GUID& guid);
  RawOpcode& Bytes(std::span<const uint8_t> bytes);
  /// Appends 8-bit text and its terminator.
  RawOpcode& Name(std::string_view name);
  /// Sets the scope bit; an END must follow somewhere.
  RawOpcode& Scoped(bool scoped = true);

  ifr::Op op() const { return op_; }
  bool scoped() const { return scoped_; }
  std::span<const uint8_t> fields() const { return fields_; }

 private:
  ifr::Op op_;
  bool scoped_ = false;
  std::vector<uint8_t> fields_;
};

}  // namespace uefi::forms
