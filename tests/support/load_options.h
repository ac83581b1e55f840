#pragma once

// Boot and driver options in the sandbox's variable store.

#include <cstdint>
#include <string_view>
#include <vector>

#include "uefi/device_path.h"
#include "uefi/global_variables.h"

namespace test {

using Order = std::vector<uint16_t>;

struct LoadOption {
  std::u16string_view description = u"Option";
  uint32_t attributes = 1;
  uefi::DevicePath path = uefi::DevicePath().AppendFile(u"\\missing.efi");
  uefi::Bytes data = {};

  uefi::Bytes Serialize() const;
};

/// `name` is the variable's: u"Boot0001".
void StoreOption(const char16_t* name, const LoadOption& option = {});
/// The attributes as stored; -1 when there is no such variable.
int StoredAttributes(const char16_t* name);

void StoreOrder(const Order& order, const uefi::Variable& variable = uefi::kBootOrder);
Order StoredOrder(const uefi::Variable& variable = uefi::kBootOrder);

}  // namespace test
