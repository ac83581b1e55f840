#include "engine/password_store.h"

#include <vector>

namespace engine {

uefi::Bytes EncodePasswordCopy(std::u16string_view password, size_t size) {
  std::vector<char16_t> field(size / sizeof(char16_t));
  password.copy(field.data(), field.size());
  if (!field.empty() && field.front() != 0) EncodePasswordHook(field);

  uefi::Bytes stored = uefi::ToBytes(uefi::ElementBytes(field));
  stored.resize(size);
  return stored;
}

}  // namespace engine
