#include "uefi/forms/raw_opcode.h"

namespace uefi::forms {

RawOpcode& RawOpcode::Integer(uint64_t value, size_t width) {
  for (size_t i = 0; i < width; ++i, value >>= 8) fields_.push_back(static_cast<uint8_t>(value));
  return *this;
}

RawOpcode& RawOpcode::Guid(const EFI_GUID& guid) {
  return Bytes({reinterpret_cast<const uint8_t*>(&guid), sizeof(guid)});
}

RawOpcode& RawOpcode::Bytes(std::span<const uint8_t> bytes) {
  fields_.insert(fields_.end(), bytes.begin(), bytes.end());
  return *this;
}

RawOpcode& RawOpcode::Name(std::string_view name) {
  fields_.insert(fields_.end(), name.begin(), name.end());
  return U8(0);
}

RawOpcode& RawOpcode::Scoped(bool scoped) {
  scoped_ = scoped;
  return *this;
}

}  // namespace uefi::forms
