#include "uefi/variable.h"

#include "uefi/pool.h"

namespace uefi {

bool Variable::Exists() const {
  size_t size = 0;
  return gRT->GetVariable(name, &vendor, nullptr, &size, nullptr) == EFI_BUFFER_TOO_SMALL;
}

Result<Bytes> Variable::Read(uint32_t* stored_attributes) const {
  const Result<PoolBuffer> value = FetchSized([&](size_t* size, void* data) {
    return gRT->GetVariable(name, &vendor, stored_attributes, size, data);
  });
  if (!value) return value.error();
  return ToBytes(value->bytes());
}

std::vector<VariableName> ListVariables() {
  constexpr size_t kUsualNameLength = 64;
  std::vector<VariableName> names;
  std::vector<char16_t> name(kUsualNameLength);
  EFI_GUID vendor{};
  while (true) {
    size_t size = name.size() * sizeof(char16_t);
    EFI_STATUS status = gRT->GetNextVariableName(&size, name.data(), &vendor);
    if (status == EFI_BUFFER_TOO_SMALL) {
      name.resize(size / sizeof(char16_t) + 1);
      status = gRT->GetNextVariableName(&size, name.data(), &vendor);
    }
    if (EFI_ERROR(status)) return names;
    names.push_back({name.data(), vendor});
  }
}

}  // namespace uefi
