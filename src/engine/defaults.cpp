#include "engine/defaults.h"

#include <algorithm>

#include "engine/driver/callbacks.h"
#include "engine/hooks.h"
#include "engine/ifr/accessors.h"
#include "engine/parser/form_sets.h"
#include "engine/post_seam.h"
#include "engine/setup_data.h"
#include "platform/engine_variables.h"
#include "platform/nvar_store.h"
#include "platform/passwords.h"
#include "uefi/scope.h"

namespace engine {
namespace {

/// The controls of the language and of the orders show something else than their variable holds.
bool HasStorableDefault(const ControlInfo& control) {
  return control.opcode && control.HasStorage() && control.DefaultWidth() != 0 &&
         control.variable != var::kLanguage && control.variable != var::kBootOrder &&
         control.variable != var::kLegacyDevOrder;
}

/// An entry that begins with a default gets the variable's whole size: it may come to be saved.
void WriteDefault(VariableCache& cache, const ControlInfo& control, const Bytes& value) {
  if (control.variable >= cache.size()) return;
  Bytes& entry = cache[control.variable];
  if (entry.empty()) entry.resize(Variables()[control.variable].size);
  CacheWrite(cache, control.variable, IfrGetVarOffset(control), value);
}

void ApplyNvarDefault(VariableIndex index, uefi::ByteView value, Bytes& entry) {
  const bool keep_passwords =
      index == var::kPasswords && value.size() > kPasswordBytes && entry.size() > kPasswordBytes;
  const size_t start = keep_passwords ? kPasswordBytes : 0;
  entry.resize(std::max(entry.size(), value.size()));
  std::ranges::copy(value.subspan(start), entry.begin() + start);
}

/// The store's value of the variable; empty when it has none, or an empty one.
Bytes ReadNvarDefault(const VariableInfo& variable, const platform::NvarWalker& walker) {
  size_t size = 0;
  const auto read = [&](void* buffer) {
    return platform::NvarGetVariable(variable.name.c_str(), &variable.guid, nullptr, &size, buffer,
                                     walker);
  };
  if (read(nullptr) != EFI_BUFFER_TOO_SMALL) return {};
  Bytes value(size);
  return EFI_ERROR(read(value.data())) ? Bytes() : value;
}

void ApplyDefaultStore(const uefi::Variable& source, VariableCache& cache) {
  const Bytes image = source.Read().value_or({});
  if (image.empty()) return;
  platform::NvarWalker walker;
  platform::NvarStoreInit(walker, image);
  for (VariableIndex index = 0; index < cache.size(); ++index) {
    const Bytes value = ReadNvarDefault(Variables()[index], walker);
    if (!value.empty()) ApplyNvarDefault(index, value, cache[index]);
  }
}

void SetDefaultOrder(VariableIndex index, Bytes order) {
  if (index >= StandardDefaults.size()) return;
  StandardDefaults[index] = std::move(order);
  ManufacturingDefaults[index].clear();
}

}  // namespace

void ApplyPageDefaults(const PageInfo& page, std::span<const VariableIndex> without_value) {
  for (const ControlInfo* control : page.controls) {
    if (!HasStorableDefault(*control)) continue;
    WriteDefault(ManufacturingDefaults, *control, control->manufacturing_default);
    WriteDefault(StandardDefaults, *control, control->standard_default);
    if (std::ranges::binary_search(without_value, control->variable)) {
      WriteDefault(CurrentValues, *control, control->standard_default);
    }
  }
}

void LoadDefaults() {
  // A fresh reading, which stays in the snapshot for the current cache that follows.
  FreeVariableSnapshot();
  VariableCache stored = BuildCacheFromSnapshot();
  ManufacturingDefaults = stored;
  StandardDefaults = std::move(stored);

  for (const PageInfo& page : Pages()) {
    if (page.handle) ApplyPageDefaults(page, {});
  }
  ApplyDefaultStore(platform::kStdDefaults, StandardDefaults);
  ApplyDefaultStore(platform::kMfgDefaults, ManufacturingDefaults);
}

void LoadDefaultOrders() {
  SetDefaultOrder(var::kBootOrder, platform::kDefaultBootOrder.Read().value_or({}));
  SetDefaultOrder(var::kDriverOrder, platform::kDefaultDriverOrder.Read().value_or({}));
  const auto legacy_order = platform::kDefaultLegacyDevOrder.Read();
  SetDefaultOrder(var::kLegacyDevOrder,
                  legacy_order ? post_seam::BuildDefaultLegacyDevOrder(*legacy_order) : Bytes());
}

EFI_STATUS BuildDefaultsCaches() {
  LoadDefaults();
  LanguageAtStart = VarGetValue(var::kLanguage);
  LoadDefaultOrders();
  InvokeHook(HOOK_DEFAULTS_CACHES_BUILT);
  return EFI_SUCCESS;
}

EFI_STATUS UpgradeEngineSetupVariable() {
  const uefi::ScopeExit free_snapshot(FreeVariableSnapshot);
  RETURN_IF_ERROR(ParseAllFormSets());
  RunCallbackPass(CallbackAction::FormOpen);
  RETURN_IF_ERROR(BuildDefaultsCaches());
  RETURN_IF_ERROR(BuildVariableCacheFromSnapshot(&StandardDefaults));
  RunCallbackPass(CallbackAction::Retrieve);
  if (VarGetValue(var::kPasswords).size() >= kPasswordsVariableSize) return EFI_SUCCESS;

  Bytes value = CopyCachedVariable(var::kPasswords);
  value.resize(kPasswordsVariableSize);
  RETURN_IF_ERROR(VarSetValue(var::kPasswords, value));
  StandardDefaults[var::kPasswords] = ManufacturingDefaults[var::kPasswords] = value;
  return EFI_SUCCESS;
}

}  // namespace engine
