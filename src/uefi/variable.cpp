#include "uefi/variable.h"

#include <algorithm>

#include "uefi/pool.h"

namespace uefi {

bool Variable::Exists() const {
  size_t size = 0;
  return gRT->GetVariable(name, &vendor, nullptr, &size, nullptr) == EFI_BUFFER_TOO_SMALL;
}

Result<Bytes> Variable::Read(uint32_t* stored_attributes) const {
  size_t size = 0;
  EFI_STATUS status = gRT->GetVariable(name, &vendor, stored_attributes, &size, nullptr);
  if (!EFI_ERROR(status)) return Bytes();
  if (status != EFI_BUFFER_TOO_SMALL) return Error{status};

  Result<Bytes> value = AllocateVector<uint8_t>(size);
  if (!value) return value;
  status = gRT->GetVariable(name, &vendor, stored_attributes, &size, value->data());
  if (EFI_ERROR(status)) return Error{status};
  value->resize(size);
  return value;
}

Result<std::vector<VariableName>> ListVariables() {
  constexpr size_t kUsualNameLength = 64;
  std::vector<VariableName> names;
  std::vector<char16_t> name(kUsualNameLength);
  EFI_GUID vendor{};
  while (true) {
    size_t size = name.size() * sizeof(char16_t);
    EFI_STATUS status = gRT->GetNextVariableName(&size, name.data(), &vendor);
    if (status == EFI_BUFFER_TOO_SMALL) {
      Result<std::vector<char16_t>> longer = AllocateVector<char16_t>(size / sizeof(char16_t) + 1);
      if (!longer) return longer.error();
      // The search goes on from the name that was passed, so the new buffer starts with it.
      std::copy(name.begin(), name.end(), longer->begin());
      name = *std::move(longer);
      status = gRT->GetNextVariableName(&size, name.data(), &vendor);
    }
    if (EFI_ERROR(status)) return names;
    names.push_back({name.data(), vendor});
  }
}

}  // namespace uefi
