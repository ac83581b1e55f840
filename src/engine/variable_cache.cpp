#include "engine/variable_cache.h"

#include <algorithm>

#include "engine/driver/config_routing.h"
#include "engine/post_context.h"
#include "engine/post_seam.h"
#include "engine/setup_data.h"
#include "platform/legacy_groups.h"
#include "uefi/byte_reader.h"
#include "uefi/pool.h"
#include "uefi/variable.h"

namespace engine {
namespace {

/// The values as they were last read from their stores.
VariableCache VariableSnapshot;
/// Why a store that has a value gave none to the snapshot.
EFI_STATUS SnapshotStatus = EFI_SUCCESS;

uefi::Variable InNvram(const VariableInfo& variable) {
  return {variable.name.c_str(), variable.guid, variable.StoredAttributes()};
}

/// Replaces each u16 for which `is_disabled` holds by `marker`.
void MarkDisabledCells(uefi::MutableByteView cells, bool (*is_disabled)(uint16_t),
                       uint16_t marker) {
  for (size_t at = 0; const auto cell = uefi::ReadAt<uint16_t>(cells, at); at += sizeof marker) {
    if (is_disabled(*cell)) uefi::WriteAt(cells, at, marker);
  }
}

/// Whether a failed read says that the store has no value. Another driver's store has none when
/// its driver gives nothing, unless for want of room.
bool SaysNoValue(VariableIndex index, EFI_STATUS status) {
  if (status == EFI_NOT_FOUND) return true;
  const VariableInfo* variable = GetVariableInfo(index);
  return variable && !variable->cache_only && !IsDirectVariable(index, *variable) &&
         status != EFI_OUT_OF_RESOURCES;
}

/// A store that has a value but cannot give it leaves its entry empty, and the snapshot failed.
Bytes ReadIntoSnapshot(VariableIndex index) {
  uefi::Result<Bytes> value = ReadStoredValueIfAny(index);
  if (!value && !EFI_ERROR(SnapshotStatus)) SnapshotStatus = value.status();
  return std::move(value).value_or({});
}

void MarkDisabledLegacyDevices(uefi::MutableByteView order) {
  size_t offset = 0;
  while (const auto group = platform::ReadLegacyGroup(order, offset)) {
    offset += platform::LegacyGroup::kHeaderSize;
    const size_t size = uefi::ElementBytes(group->entries).size();
    MarkDisabledCells(order.subspan(offset, size), platform::IsDisabledEntry,
                      post_seam::DisabledBootCell());
    offset += size;
  }
}

}  // namespace

Bytes VarGetValue(VariableIndex index) { return ReadStoredValue(index).value_or({}); }

uefi::Result<Bytes> ReadStoredValue(VariableIndex index) {
  VariableInfo* variable = GetVariableInfo(index);
  if (!variable) return uefi::Error{EFI_INVALID_PARAMETER};
  if (variable->cache_only) return CopyCachedVariable(index);
  if (IsDirectVariable(index, *variable)) return InNvram(*variable).Read(&variable->attributes);
  if (!variable->handle) return uefi::Error{EFI_NOT_FOUND};
  return ReadVariableThroughHii(*variable, 0, variable->size);
}

uefi::Result<Bytes> ReadStoredValueIfAny(VariableIndex index) {
  uefi::Result<Bytes> value = ReadStoredValue(index);
  if (!value && SaysNoValue(index, value.status())) return Bytes();
  return value;
}

EFI_STATUS VarSetValue(VariableIndex index, std::span<const uint8_t> value) {
  const VariableInfo* variable = GetVariableInfo(index);
  if (!variable || !value.data()) return EFI_INVALID_PARAMETER;
  if (!variable->never_written) {
    const EFI_STATUS status = IsDirectVariable(index, *variable)
                                  ? InNvram(*variable).Write(value)
                                  : WriteVariableThroughHii(*variable, value);
    if (EFI_ERROR(status)) return status;
  }
  RefreshCachedVariable(index);
  return EFI_SUCCESS;
}

void FreeVariableSnapshot() {
  VariableSnapshot = VariableCache();
  SnapshotStatus = EFI_SUCCESS;
}

const VariableCache& ReadVariableSnapshot() {
  if (VariableSnapshot.size() != Variables().size() || EFI_ERROR(SnapshotStatus) ||
      post_context.PostState < platform::PostState::InSetup) {
    SnapshotStatus = EFI_SUCCESS;
    VariableCache values;
    for (VariableIndex index = 0; index < Variables().size(); ++index) {
      values.push_back(ReadIntoSnapshot(index));
    }
    VariableSnapshot = std::move(values);
  } else if (var::kDynamicPageCount < VariableSnapshot.size()) {
    // Every parse changes this one.
    VariableSnapshot[var::kDynamicPageCount] = ReadIntoSnapshot(var::kDynamicPageCount);
  }
  return VariableSnapshot;
}

EFI_STATUS VariableSnapshotStatus() { return SnapshotStatus; }

VariableCache BuildCacheFromSnapshot() { return ReadVariableSnapshot(); }

uefi::Result<VariableCache> CopyCache(const VariableCache& cache) {
  size_t size = cache.size() * sizeof(Bytes);
  for (const Bytes& entry : cache) size += entry.size();
  if (!uefi::PoolHasRoom(size, 1)) return uefi::Error{EFI_OUT_OF_RESOURCES};
  return cache;
}

namespace {

EFI_STATUS FillVariableCache(const VariableCache* fallback, bool snapshot_is_current) {
  post_seam::DiscardOptionDeletions();
  if (Variables().empty()) return EFI_NOT_READY;
  if (!CurrentValues.empty() && !snapshot_is_current) FreeVariableSnapshot();
  VariableCache values = BuildCacheFromSnapshot();
  // The fallback would take the place of a value that the store has, and a save would store it.
  if (fallback && !fallback->empty() && EFI_ERROR(VariableSnapshotStatus())) {
    return VariableSnapshotStatus();
  }
  CurrentValues = std::move(values);
  if (snapshot_is_current) {
    // The cache is their only store, and it was cleared.
    for (VariableIndex index = 0; index < CurrentValues.size(); ++index) {
      if (Variables()[index].cache_only) CurrentValues[index].clear();
    }
  }

  for (size_t index = 0; fallback && index < fallback->size(); ++index) {
    if (index < CurrentValues.size() && CurrentValues[index].empty()) {
      CurrentValues[index] = (*fallback)[index];
    }
  }
  MarkDisabledCells(CachedVariable(var::kBootOrder), post_seam::IsBootOptionDisabled,
                    post_seam::DisabledBootCell());
  MarkDisabledCells(CachedVariable(var::kDriverOrder), post_seam::IsDriverOptionDisabled,
                    post_seam::DisabledDriverCell());
  MarkDisabledLegacyDevices(CachedVariable(var::kLegacyDevOrder));
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS BuildVariableCache(const VariableCache* fallback) {
  return FillVariableCache(fallback, /*snapshot_is_current=*/false);
}

EFI_STATUS BuildVariableCacheFromSnapshot(const VariableCache* fallback) {
  return FillVariableCache(fallback, /*snapshot_is_current=*/true);
}

void RefreshCachedVariable(VariableIndex index) {
  if (CurrentValues.empty()) BuildVariableCache();
  Bytes value = VarGetValue(index);
  if (value.empty() || index >= CurrentValues.size()) return;
  // Copied rather than moved: other drivers may hold a pointer into the entry.
  CurrentValues[index] = value;
}

void ResizeCaches() {
  for (VariableCache* cache : {&CurrentValues, &StandardDefaults, &ManufacturingDefaults}) {
    if (!cache->empty()) cache->resize(Variables().size());
  }
}

EFI_STATUS CacheRead(VariableCache& cache, VariableIndex index, size_t offset,
                     std::span<uint8_t> slice) {
  std::ranges::fill(slice, 0);
  if (index >= cache.size() || slice.empty()) return EFI_INVALID_PARAMETER;
  if (cache[index].empty()) cache[index] = VarGetValue(index);

  const Bytes& entry = cache[index];
  if (entry.empty()) return EFI_INVALID_PARAMETER;
  if (offset < entry.size()) {
    std::copy_n(&entry[offset], std::min(slice.size(), entry.size() - offset), slice.begin());
  }
  return EFI_SUCCESS;
}

EFI_STATUS CacheWrite(VariableCache& cache, VariableIndex index, size_t offset,
                      std::span<const uint8_t> slice) {
  if (index >= cache.size() || slice.empty()) return EFI_INVALID_PARAMETER;
  Bytes& entry = cache[index];
  entry.resize(std::max(entry.size(), offset + slice.size()));
  std::memmove(&entry[offset], slice.data(), slice.size());
  return EFI_SUCCESS;
}

std::span<uint8_t> CachedVariable(VariableIndex index) {
  if (index >= CurrentValues.size()) return {};
  return CurrentValues[index];
}

Bytes CopyCachedVariable(VariableIndex index, size_t size) {
  const std::span<const uint8_t> entry = CachedVariable(index);
  return uefi::ToBytes(size == 0 || size > entry.size() ? entry : entry.first(size));
}

Bytes GetVariableValue(VariableIndex index) {
  Bytes value = CopyCachedVariable(index);
  return value.empty() ? VarGetValue(index) : value;
}

}  // namespace engine
