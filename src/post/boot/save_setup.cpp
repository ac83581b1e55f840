#include "post/boot/save_setup.h"

#include <algorithm>

#include "engine/conditions.h"
#include "engine/engine_state.h"
#include "engine/hooks.h"
#include "engine/setup_data.h"
#include "engine/support_routines.h"
#include "engine/variable_cache.h"
#include "platform/boot_manager.h"
#include "post/boot/boot_options.h"
#include "post/boot/legacy_order.h"
#include "post/boot/option_deletion.h"
#include "post/boot/stored_value.h"
#include "uefi/byte_reader.h"
#include "uefi/global_variables.h"
#include "uefi/pool.h"

namespace post {
namespace {

namespace var = engine::var;

EFI_STATUS SaveAttributes(BootOptionRecord& option, uint32_t attributes) {
  if (auto value = option.variable().Read()) {
    uefi::WriteAt(*value, 0, attributes);
    RETURN_IF_ERROR(StoreValue(option.variable(), *value));
  } else if (value.status() != EFI_NOT_FOUND && attributes != option.attributes) {
    return value.status();
  }
  option.attributes = attributes;
  return EFI_SUCCESS;
}

/// Makes exactly the listed options active, and gives the "Disabled" cells to the others.
EFI_STATUS SaveOptions(std::span<BootOptionRecord> table, std::span<uint16_t> cells,
                       uint16_t marker) {
  FirstFailure result;
  for (BootOptionRecord& option : table) {
    uint32_t attributes = option.attributes;
    if (!option.IsHidden()) {
      const bool listed = std::find(cells.begin(), cells.end(), option.number) != cells.end();
      attributes = listed ? attributes | option.kActive : attributes & ~option.kActive;
      const auto cell = std::find(cells.begin(), cells.end(), marker);
      if (!listed && cell != cells.end()) *cell = option.number;
    }
    result.Note(SaveAttributes(option, attributes));
  }
  return result.status();
}

/// Whether `variable` stores `value` already; not when it cannot be read.
bool IsStored(const uefi::Variable& variable, uefi::ByteView value) {
  const uefi::Result<uefi::Bytes> stored = variable.Read();
  if (!stored) return stored.status() == EFI_NOT_FOUND && value.empty();
  return std::ranges::equal(*stored, value);
}

EFI_STATUS SaveOrder(engine::VariableIndex index) {
  const bool boot = index == var::kBootOrder;
  std::vector<BootOptionRecord>& table = boot ? BootOptions : DriverOptions;
  const uefi::Variable& variable = boot ? uefi::kBootOrder : uefi::kDriverOrder;
  const uefi::ByteView cached = engine::CachedVariable(index);
  uefi::Result<std::vector<uint16_t>> cells = uefi::ReadArrayFallibly<uint16_t>(cached);
  // Without room for the cells, an order that is stored as it is already is passed over.
  if (!cells) return IsStored(variable, cached) ? EFI_SUCCESS : cells.status();
  // The order could not be read, which is no wish to disable every option.
  if (cells->empty() && !table.empty()) return EFI_SUCCESS;

  FirstFailure result;
  result.Note(SaveOptions(table, *cells, boot ? BootDisabledMarker : DriverDisabledMarker));
  // A stored order that cannot be read is taken for another.
  if (boot && ReadBootOrder().value_or({}) != *cells)
    engine::SignalEventGuid(platform::LegacyOrderChangedSignal);
  result.Note(StoreValue(variable, uefi::ElementBytes(*cells)));
  return result.status();
}

/// A variable that its store does not have starts out in the cache with its default. One whose
/// store cannot be read, as for want of room, may hold anything, so it is taken as changed.
bool IsUnchanged(engine::VariableIndex index, uefi::ByteView value) {
  const uefi::Result<engine::Bytes> stored = engine::ReadStoredValue(index);
  if (!stored && stored.status() != EFI_NOT_FOUND) return false;
  if (stored && !stored->empty()) return std::ranges::equal(value, *stored);
  return index < engine::StandardDefaults.size() &&
         std::ranges::equal(value, engine::StandardDefaults[index]);
}

EFI_STATUS SaveVariable(engine::VariableIndex index) {
  if (index == var::kBootOrder || index == var::kDriverOrder) return SaveOrder(index);
  if (index == var::kLegacyDevOrder) return SaveLegacyDevOrder();

  // During SendForm, the board's own stores have no driver behind them, and no question either.
  const engine::VariableInfo& variable = engine::Variables()[index];
  if (!variable.handle && !engine::IsDirectVariable(index, variable)) return EFI_SUCCESS;

  // The value is written from a copy, since the store's driver may change the cache meanwhile; the
  // store is as large as that driver's forms say.
  const uefi::ByteView cached = engine::CachedVariable(index);
  if (cached.empty()) return EFI_SUCCESS;
  if (!uefi::PoolHasRoom(cached.size(), 1)) {
    return IsUnchanged(index, cached) ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
  }
  const engine::Bytes value = uefi::ToBytes(cached);
  const EFI_STATUS status = engine::VarSetValue(index, value);
  return EFI_ERROR(status) && !IsUnchanged(index, value) ? status : EFI_SUCCESS;
}

}  // namespace

EFI_STATUS SaveAllSetupVariables() {
  if (engine::CheckNoSubmitIf()) return EFI_ABORTED;

  engine::SignalEventGuid(platform::BootOrderSyncSignal);
  if (const auto reset_request = engine::FindVariableByStoreId();
      reset_request && engine::ResetOnExit) {
    engine::WriteControlNumber(*reset_request, 0, uint16_t{1});
  }

  FirstFailure result;
  EFI_STATUS boot_order = EFI_SUCCESS;
  for (engine::VariableIndex index = 0; index < engine::CurrentValues.size(); ++index) {
    // The legacy groups are arranged after the stored `BootOrder`: after the old one, they would
    // be neither as they were nor as they would have become.
    if (index == var::kLegacyDevOrder && EFI_ERROR(boot_order)) continue;
    const EFI_STATUS status = SaveVariable(index);
    if (index == var::kBootOrder) boot_order = status;
    result.Note(status);
  }
  result.Note(CommitOptionDeletions());

  engine::InvokeHook(engine::HOOK_CHANGES_SAVED);
  engine::SignalEventGuid(platform::ChangesSavedSignal);
  // A driver's own EFI_ABORTED must not pass for a refusal that the user has been told of.
  return result.status() == EFI_ABORTED ? EFI_DEVICE_ERROR : result.status();
}

}  // namespace post
