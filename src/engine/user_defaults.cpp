// The user defaults: a u32 count, then for each variable its u32 index, the u16 size of its value,
// its GUID, its name in 40 characters, and the value.

#include <algorithm>

#include "engine/defaults.h"
#include "engine/engine_state.h"
#include "engine/for_each_control.h"
#include "engine/hooks.h"
#include "engine/ifr/accessors.h"
#include "engine/setup_data.h"
#include "uefi/byte_reader.h"
#include "uefi/text.h"

namespace engine {
namespace {

using NameField = std::array<char16_t, kMaxVariableNameLength + 1>;

struct UserDefaultsRecord {
  VariableIndex index;
  EFI_GUID guid;
  std::u16string name;
  uefi::ByteView value;

  bool Names(const VariableInfo& variable) const {
    return variable.guid == guid && variable.name.substr(0, kMaxVariableNameLength) == name;
  }
};

constexpr VariableIndex kNeverStored[] = {var::kUserDefaults, var::kQuestionList,
                                          var::kBootOrder,    var::kLegacyDevOrder,
                                          var::kBootManager,  var::kBootNowCount};

/// These tell which drives, options and form sets the machine has now.
constexpr VariableIndex kNeverRestored[] = {var::kDriveSecurity, var::kLegacyDev,
                                            var::kLegacyDeviceCount, var::kDynamicPageCount,
                                            var::kDriverManager};

bool IsStored(VariableIndex index) {
  return std::ranges::find(kNeverStored, index) == std::end(kNeverStored);
}

void AppendRecord(Bytes& packed, VariableIndex index) {
  const VariableInfo& variable = Variables()[index];
  const uefi::ByteView value = CurrentValues[index];
  const auto size = static_cast<uint16_t>(std::min<size_t>(value.size(), UINT16_MAX));
  NameField name;
  uefi::CopyText(name, variable.name);

  uefi::AppendValue(packed, index);
  uefi::AppendValue(packed, size);
  uefi::AppendValue(packed, variable.guid);
  uefi::AppendValue(packed, name);
  uefi::Append(packed, value.first(size));
}

std::optional<std::vector<UserDefaultsRecord>> ReadRecords(uefi::ByteView packed) {
  uefi::ByteReader reader(packed);
  std::vector<UserDefaultsRecord> records;
  for (uint32_t left = reader.U32(); left > 0 && reader.ok(); --left) {
    UserDefaultsRecord& record = records.emplace_back();
    record.index = reader.U32();
    const size_t size = reader.U16();
    record.guid = reader.Read<EFI_GUID>();
    record.name = uefi::WideTextIn(reader.Take(sizeof(NameField)));
    record.value = reader.Take(size);
    if (record.name.size() > kMaxVariableNameLength) reader.Fail();
  }
  if (!reader.ok()) return std::nullopt;
  return records;
}

/// The variable may have moved since, if other form sets were present then.
VariableIndex FindTarget(const UserDefaultsRecord& record) {
  if (record.index < CurrentValues.size() && record.Names(Variables()[record.index]) &&
      CurrentValues[record.index].size() == record.value.size()) {
    return record.index;
  }
  for (VariableIndex index = 0; index < CurrentValues.size(); ++index) {
    const VariableInfo& variable = Variables()[index];
    if (variable.size == record.value.size() && record.Names(variable)) return index;
  }
  return kNoVariable;
}

/// Puts back the values that `before` held for the rows that the user may not change.
void KeepRowsFromUser(VariableIndex index, uefi::ByteView before) {
  ForEachControl([&](const ControlInfo& control) {
    if (control.variable != index || !control.opcode || !IsKeptFromUser(control)) return;
    const size_t offset = IfrGetVarOffset(control);
    if (const auto kept = uefi::Slice(before, offset, IfrGetStorageWidth(control.opcode))) {
      CacheWrite(CurrentValues, index, offset, *kept);
    }
  });
}

}  // namespace

EFI_STATUS SaveUserDefaults() {
  if (var::kUserDefaults >= CurrentValues.size()) return EFI_NOT_READY;
  uint32_t count = 0;
  Bytes packed(sizeof count);
  for (VariableIndex index = 0; index < CurrentValues.size(); ++index) {
    if (!IsStored(index)) continue;
    AppendRecord(packed, index);
    ++count;
  }
  uefi::WriteAt(packed, 0, count);
  return VarSetValue(var::kUserDefaults, packed);
}

EFI_STATUS RestoreUserDefaults() {
  const Bytes packed = CopyCachedVariable(var::kUserDefaults);
  if (packed.empty()) return EFI_NOT_FOUND;
  const auto records = ReadRecords(packed);
  if (!records) return EFI_VOLUME_CORRUPTED;

  for (const UserDefaultsRecord& record : *records) {
    const VariableIndex target = FindTarget(record);
    if (std::ranges::count(kNeverRestored, target) > 0) continue;
    const uefi::MutableByteView entry = CachedVariable(target);
    if (entry.size() < record.value.size()) continue;
    // Bringing back the passwords of then would undo a change or a removal made since.
    const size_t kept =
        target == var::kPasswords ? std::min(kPasswordBytes, record.value.size()) : 0;
    const Bytes before = uefi::ToBytes(entry);
    std::ranges::copy(record.value.subspan(kept), entry.begin() + kept);
    KeepRowsFromUser(target, before);
  }
  InvokeHook(HOOK_USER_DEFAULTS_RESTORED);
  ResetOnExit = true;
  return EFI_SUCCESS;
}

}  // namespace engine
