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

void FreeVariableSnapshot() { VariableSnapshot = VariableCache(); }

const VariableCache& ReadVariableSnapshot() {
  if (VariableSnapshot.size() != Variables().size() ||
      post_context.PostState < platform::PostState::InSetup) {
    VariableCache values;
    for (VariableIndex index = 0; index < Variables().size(); ++index) {
      values.push_back(VarGetValue(index));
    }
    VariableSnapshot = std::move(values);
  } else if (var::kDynamicPageCount < VariableSnapshot.size()) {
    // Every parse changes this one.
    VariableSnapshot[var::kDynamicPageCount] = VarGetValue(var::kDynamicPageCount);
  }
  return VariableSnapshot;
}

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
  CurrentValues.clear();
  CurrentValues = BuildCacheFromSnapshot();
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
