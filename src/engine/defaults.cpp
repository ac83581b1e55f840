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
#include "uefi/pool.h"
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

void WritePageDefaults(const PageInfo& page, VariableCache& manufacturing, VariableCache& standard,
                       std::span<const VariableIndex> without_value) {
  for (const ControlInfo* control : page.controls) {
    if (!HasStorableDefault(*control)) continue;
    WriteDefault(manufacturing, *control, control->manufacturing_default);
    WriteDefault(standard, *control, control->standard_default);
    if (std::ranges::binary_search(without_value, control->variable)) {
      WriteDefault(CurrentValues, *control, control->standard_default);
    }
  }
}

/// The value of the store replaces an entry that is shorter and overlays the start of any other.
void ApplyNvarDefault(VariableIndex index, Bytes value, Bytes& entry) {
  if (index == var::kPasswords && value.size() > kPasswordBytes && entry.size() > kPasswordBytes) {
    std::copy_n(entry.begin(), kPasswordBytes, value.begin());
  }
  if (entry.size() < value.size()) {
    entry = std::move(value);
  } else {
    std::ranges::copy(value, entry.begin());
  }
}

/// The store's value of the variable; empty when it has none, or an empty one. The store says how
/// large it is, so it may find no room in the pool.
uefi::Result<Bytes> ReadNvarDefault(const VariableInfo& variable,
                                    const platform::NvarWalker& walker) {
  size_t size = 0;
  const auto read = [&](void* buffer) {
    return platform::NvarGetVariable(variable.name.c_str(), &variable.guid, nullptr, &size, buffer,
                                     walker);
  };
  if (read(nullptr) != EFI_BUFFER_TOO_SMALL) return Bytes();
  uefi::Result<Bytes> value = uefi::AllocateVector<uint8_t>(size);
  if (!value) return value;
  if (EFI_ERROR(read(value->data()))) return Bytes();
  return value;
}

/// A store image that is missing or empty changes nothing; one that cannot be read, or whose
/// values cannot be had, fails.
EFI_STATUS ApplyDefaultStore(const uefi::Variable& source, VariableCache& cache) {
  const uefi::Result<Bytes> image = source.Read();
  if (!image) return image.status() == EFI_NOT_FOUND ? EFI_SUCCESS : image.status();
  if (image->empty()) return EFI_SUCCESS;
  platform::NvarWalker walker;
  platform::NvarStoreInit(walker, *image);
  for (VariableIndex index = 0; index < cache.size(); ++index) {
    uefi::Result<Bytes> value = ReadNvarDefault(Variables()[index], walker);
    if (!value) return value.status();
    if (!value->empty()) ApplyNvarDefault(index, *std::move(value), cache[index]);
  }
  return EFI_SUCCESS;
}

void SetDefaultOrder(VariableIndex index, Bytes order) {
  if (index >= StandardDefaults.size()) return;
  StandardDefaults[index] = std::move(order);
  ManufacturingDefaults[index].clear();
}

/// The board's default boot, driver and legacy device orders; each is empty where there is none.
struct DefaultOrders {
  Bytes boot;
  Bytes driver;
  Bytes legacy;
};

/// An order that is not stored is empty; one that cannot be read, or had, fails.
uefi::Result<Bytes> ReadDefaultOrder(const uefi::Variable& variable) {
  uefi::Result<Bytes> order = variable.Read();
  if (!order && order.status() == EFI_NOT_FOUND) return Bytes();
  return order;
}

uefi::Result<DefaultOrders> ReadDefaultOrders() {
  uefi::Result<Bytes> boot = ReadDefaultOrder(platform::kDefaultBootOrder);
  if (!boot) return boot.error();
  uefi::Result<Bytes> driver = ReadDefaultOrder(platform::kDefaultDriverOrder);
  if (!driver) return driver.error();
  uefi::Result<Bytes> legacy = ReadDefaultOrder(platform::kDefaultLegacyDevOrder);
  if (!legacy) return legacy.error();
  if (!legacy->empty()) legacy = post_seam::BuildDefaultLegacyDevOrder(*legacy);
  if (!legacy) return legacy.error();
  return DefaultOrders{*std::move(boot), *std::move(driver), *std::move(legacy)};
}

void SetDefaultOrders(DefaultOrders orders) {
  SetDefaultOrder(var::kBootOrder, std::move(orders.boot));
  SetDefaultOrder(var::kDriverOrder, std::move(orders.driver));
  SetDefaultOrder(var::kLegacyDevOrder, std::move(orders.legacy));
}

}  // namespace

void ApplyPageDefaults(const PageInfo& page, std::span<const VariableIndex> without_value) {
  WritePageDefaults(page, ManufacturingDefaults, StandardDefaults, without_value);
}

EFI_STATUS LoadDefaults() {
  // A fresh reading, which stays in the snapshot for the current cache that follows.
  FreeVariableSnapshot();
  const VariableCache& stored = ReadVariableSnapshot();
  // A default in place of a value that the store has could be saved over it.
  RETURN_IF_ERROR(VariableSnapshotStatus());
  uefi::Result<VariableCache> manufacturing = CopyCache(stored);
  if (!manufacturing) return manufacturing.status();
  uefi::Result<VariableCache> standard = CopyCache(stored);
  if (!standard) return standard.status();

  for (const PageInfo& page : Pages()) {
    if (page.handle) WritePageDefaults(page, *manufacturing, *standard, {});
  }
  RETURN_IF_ERROR(ApplyDefaultStore(platform::kStdDefaults, *standard));
  RETURN_IF_ERROR(ApplyDefaultStore(platform::kMfgDefaults, *manufacturing));
  // The caches stay as they were until both are whole.
  StandardDefaults = *std::move(standard);
  ManufacturingDefaults = *std::move(manufacturing);
  return EFI_SUCCESS;
}

EFI_STATUS LoadDefaultOrders() {
  uefi::Result<DefaultOrders> orders = ReadDefaultOrders();
  if (!orders) return orders.status();
  SetDefaultOrders(*std::move(orders));
  return EFI_SUCCESS;
}

EFI_STATUS BuildDefaultsCaches() {
  // The orders are read first, so that the caches stay as they were when either part fails.
  uefi::Result<DefaultOrders> orders = ReadDefaultOrders();
  if (!orders) return orders.status();
  RETURN_IF_ERROR(LoadDefaults());
  LanguageAtStart = VarGetValue(var::kLanguage);
  SetDefaultOrders(*std::move(orders));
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
  // Only a value that was read is known to be short; the cache's would be written over the other.
  const uefi::Result<Bytes> stored = ReadStoredValueIfAny(var::kPasswords);
  if (!stored) return stored.status();
  if (stored->size() >= kPasswordsVariableSize) return EFI_SUCCESS;

  Bytes value = CopyCachedVariable(var::kPasswords);
  value.resize(kPasswordsVariableSize);
  RETURN_IF_ERROR(VarSetValue(var::kPasswords, value));
  StandardDefaults[var::kPasswords] = ManufacturingDefaults[var::kPasswords] = value;
  return EFI_SUCCESS;
}

}  // namespace engine
