#include "sandbox/variables.h"

#include <algorithm>
#include <map>
#include <set>

#include "sandbox/services.h"
#include "uefi/text.h"

namespace sandbox {
namespace {

/// What OVMF allows for a name and its value together.
constexpr size_t kLargestVariable = 0x8400;

struct Store {
  std::vector<StoredVariable> variables;
  std::vector<std::u16string> writes;
  std::vector<VariableName> reads;
  /// The vendors read under each name, so that a read need not search the whole list.
  std::map<std::u16string, std::vector<EFI_GUID>, std::less<>> vendors_read;
  std::set<std::u16string> locked;
};

void NoteRead(const char16_t* name, const EFI_GUID& vendor) {
  Store& store = The<Store>();
  auto vendors = store.vendors_read.find(std::u16string_view(name));
  if (vendors == store.vendors_read.end())
    vendors = store.vendors_read.emplace(name, std::vector<EFI_GUID>{}).first;
  if (std::find(vendors->second.begin(), vendors->second.end(), vendor) != vendors->second.end())
    return;
  vendors->second.push_back(vendor);
  store.reads.push_back({name, vendor});
}

auto Find(const char16_t* name, const EFI_GUID& vendor) {
  // The name is measured once rather than at each comparison: every read searches the store.
  const std::u16string_view wanted(name);
  return std::find_if(Variables().begin(), Variables().end(), [&](const StoredVariable& variable) {
    return variable.name == wanted && variable.vendor == vendor;
  });
}

EFI_STATUS GetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t* attributes,
                       size_t* size, void* data) {
  RequireTpl(TPL_NOTIFY, "GetVariable");
  if (name == nullptr || vendor == nullptr || size == nullptr) return EFI_INVALID_PARAMETER;
  NoteRead(name, *vendor);
  const auto variable = Find(name, *vendor);
  if (variable == Variables().end()) return EFI_NOT_FOUND;
  if (attributes != nullptr) *attributes = variable->attributes;
  return GiveSized(variable->value.data(), variable->value.size(), size, data);
}

EFI_STATUS GetNextVariableName(size_t* size, char16_t* name, EFI_GUID* vendor) {
  auto next = Variables().begin();
  if (name[0] != u'\0') {
    next = Find(name, *vendor);
    if (next++ == Variables().end()) return EFI_INVALID_PARAMETER;
  }
  if (next == Variables().end()) return EFI_NOT_FOUND;
  const uefi::Bytes text = uefi::TerminatedBytes(next->name);
  RETURN_IF_ERROR(GiveSized(text.data(), text.size(), size, name));
  *vendor = next->vendor;
  return EFI_SUCCESS;
}

EFI_STATUS SetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t attributes,
                       size_t size, const void* data) {
  RequireTpl(TPL_NOTIFY, "SetVariable");
  if (name == nullptr || name[0] == u'\0' || vendor == nullptr) return EFI_INVALID_PARAMETER;
  if ((size > 0 && data == nullptr) || size > kLargestVariable) return EFI_INVALID_PARAMETER;
  if (attributes != 0 && !(attributes & EFI_VARIABLE_BOOTSERVICE_ACCESS))
    return EFI_INVALID_PARAMETER;
  if (The<Store>().locked.contains(name)) return EFI_WRITE_PROTECTED;
  if (variable_write_fault.Strikes()) return EFI_DEVICE_ERROR;

  const bool append = attributes & EFI_VARIABLE_APPEND_WRITE;
  attributes &= ~EFI_VARIABLE_APPEND_WRITE;
  const uefi::ByteView value(static_cast<const uint8_t*>(data), size);
  const auto variable = Find(name, *vendor);
  const bool exists = variable != Variables().end();
  if (exists && attributes != 0 && attributes != variable->attributes) return EFI_INVALID_PARAMETER;

  if (attributes == 0 || (size == 0 && !append)) {
    if (!exists) return EFI_NOT_FOUND;
    VariableWrites().emplace_back(name);
    Variables().erase(variable);
    return EFI_SUCCESS;
  }
  VariableWrites().emplace_back(name);
  if (!exists) {
    if (size > 0) Variables().push_back({name, *vendor, attributes, uefi::ToBytes(value)});
  } else if (append) {
    uefi::Append(variable->value, value);
  } else {
    variable->value = uefi::ToBytes(value);
  }
  return EFI_SUCCESS;
}

}  // namespace

void AddVariableServices(EFI_RUNTIME_SERVICES& services) {
  services.GetVariable = GetVariable;
  services.GetNextVariableName = GetNextVariableName;
  services.SetVariable = SetVariable;
}

std::vector<StoredVariable>& Variables() { return The<Store>().variables; }

std::vector<std::u16string>& VariableWrites() { return The<Store>().writes; }

const std::vector<VariableName>& VariablesRead() { return The<Store>().reads; }

void ForgetVariableAccesses() {
  Store& store = The<Store>();
  store.reads.clear();
  store.writes.clear();
  // The next reads are mostly of the same names, which keep their entries without the vendors; the
  // names not read since the last time go, so that the map does not grow with every name ever read.
  for (auto entry = store.vendors_read.begin(); entry != store.vendors_read.end();) {
    if (entry->second.empty()) {
      entry = store.vendors_read.erase(entry);
    } else {
      entry->second.clear();
      ++entry;
    }
  }
}

void LockVariable(std::u16string name) { The<Store>().locked.insert(std::move(name)); }

void UnlockVariable(const std::u16string& name) { The<Store>().locked.erase(name); }

}  // namespace sandbox
