/*
 * Writes load options and their order to the variable store, and reads back what tests compare.
 */
#include "tests/support/load_options.h"

#include "uefi/text.h"

namespace test {

// The fields are packed without padding. For the description "Option" the path starts at byte 20:
// 4 for the attributes, 2 for the path's length and 14 for the terminated text.
uefi::Bytes LoadOption::Serialize() const {
  uefi::Bytes bytes;
  uefi::AppendValue(bytes, attributes);
  uefi::AppendValue(bytes, static_cast<uint16_t>(path.bytes().size()));
  uefi::Append(bytes, uefi::TerminatedBytes(description));
  uefi::Append(bytes, path.bytes());
  uefi::Append(bytes, data);
  return bytes;
}

void StoreOption(const char16_t* name, const LoadOption& option) {
  uefi::Variable{name, EFI_GLOBAL_VARIABLE}.Write(option.Serialize());
}

int StoredAttributes(const char16_t* name) {
  const uefi::Bytes value = uefi::Variable{name, EFI_GLOBAL_VARIABLE}.Read().value_or({});
  // The attributes lead the value. A value of fewer than four bytes gives -1 as well.
  return uefi::ReadAt<int32_t>(value).value_or(-1);
}

void StoreOrder(const Order& order, const uefi::Variable& variable) {
  variable.Write(uefi::ElementBytes(order));
}

Order StoredOrder(const uefi::Variable& variable) {
  return uefi::ReadArray<uint16_t>(variable.Read().value_or({}));
}

}  // namespace test
