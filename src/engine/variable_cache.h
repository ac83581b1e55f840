#pragma once

// Setup never edits NVRAM or a driver's store while the user works. It edits the current cache,
// and saving writes that back.

#include <span>
#include <type_traits>
#include <vector>

#include "engine/records.h"
#include "uefi/result.h"

namespace engine {

/// One value for each variable, by variable index. An empty entry has no value yet, and an empty
/// cache has not been built.
using VariableCache = std::vector<Bytes>;

/// What the controls show and edit.
inline VariableCache CurrentValues;
/// What "Load Optimized Defaults" restores.
inline VariableCache StandardDefaults;
inline VariableCache ManufacturingDefaults;

// The stores.

/// The value as its store has it now; empty when it has none.
Bytes VarGetValue(VariableIndex index);
/// The same, with the failure of a read that fails: EFI_NOT_FOUND when the store has no value, and
/// any other status when it could not be read, as for want of room.
uefi::Result<Bytes> ReadStoredValue(VariableIndex index);
/// The same, empty also when the store has no value, as another driver's store that gives nothing
/// for any reason but a want of room has none; the failure only of a store that has a value but
/// could not be read.
uefi::Result<Bytes> ReadStoredValueIfAny(VariableIndex index);

/// Writes the value to the variable's store and refreshes its entry in the current cache.
EFI_STATUS VarSetValue(VariableIndex index, std::span<const uint8_t> value);

// Building the current cache.

/// Reads every variable anew. One without a value takes that of `fallback`, if one is given and
/// built; then a store that has a value but could not be read fails the building, and the cache
/// stays as it was.
EFI_STATUS BuildVariableCache(const VariableCache* fallback = nullptr);
/// The same from the snapshot, which the caller has just read and nothing has written since. The
/// stores of other drivers are slow to read, so setup's entry reads them once for the defaults and
/// the current cache together.
EFI_STATUS BuildVariableCacheFromSnapshot(const VariableCache* fallback);

/// The values last read from the stores, which are read again when they may be stale or the last
/// reading missed one. A store that has a value but could not be read leaves its entry empty, as
/// one without a value does.
const VariableCache& ReadVariableSnapshot();
/// A copy of them.
VariableCache BuildCacheFromSnapshot();
/// Why the last reading of the snapshot missed a value that its store has, as for want of room;
/// EFI_SUCCESS when it missed none.
EFI_STATUS VariableSnapshotStatus();
/// A copy of a cache, whose entries are as large as their variables' stores say; without room in
/// the pool for it, EFI_OUT_OF_RESOURCES.
uefi::Result<VariableCache> CopyCache(const VariableCache& cache);
void FreeVariableSnapshot();

/// Reads one entry of the current cache again, building the cache first when there is none.
void RefreshCachedVariable(VariableIndex index);

/// Gives each cache that exists one entry for every variable, keeping the values.
void ResizeCaches();

// Slices of any cache.

/// Fills `slice` from that offset of the entry, with zeros beyond its end. An empty entry is
/// first loaded from its store.
EFI_STATUS CacheRead(VariableCache& cache, VariableIndex index, size_t offset,
                     std::span<uint8_t> slice);

/// Puts `slice` at that offset of the entry, which grows as needed.
EFI_STATUS CacheWrite(VariableCache& cache, VariableIndex index, size_t offset,
                      std::span<const uint8_t> slice);

// Values as controls see them.

enum class ValueSource { Current, StandardDefault };

/// Reads a slice; the language variable gives the index of the language.
EFI_STATUS ReadControlValue(VariableIndex index, size_t offset, std::span<uint8_t> value,
                            ValueSource source = ValueSource::Current);

/// Writes a slice into the current cache and announces the change. A language index becomes the
/// language's code, which goes to NVRAM at once; one cell of an order becomes the whole new order.
EFI_STATUS WriteControlValue(VariableIndex index, size_t offset, std::span<const uint8_t> value);

/// The number at that offset, such as `ReadControlNumber<uint16_t>(var::kBootNowCount)`; 0 when it
/// cannot be read.
template <typename Number>
requires std::is_integral_v<Number> Number ReadControlNumber(VariableIndex index,
                                                             size_t offset = 0) {
  Number number = 0;
  ReadControlValue(index, offset, uefi::MutableBytesOf(number));
  return number;
}

/// The conversion and the cache write of WriteControlValue alone: no NVRAM, no announcement.
EFI_STATUS WriteControlValueQuiet(VariableIndex index, size_t offset,
                                  std::span<const uint8_t> value);

template <typename Number>
requires std::is_integral_v<Number> EFI_STATUS WriteControlNumber(VariableIndex index,
                                                                  size_t offset, Number number) {
  return WriteControlValue(index, offset, uefi::BytesOf(number));
}

// Whole values.

/// The entry of the current cache itself, to be used at once; empty when there is none.
std::span<uint8_t> CachedVariable(VariableIndex index);

/// A copy of the entry of the current cache, or of its first `size` bytes when it is longer; empty
/// when there is none. A size of 0 copies the whole entry.
Bytes CopyCachedVariable(VariableIndex index, size_t size = 0);

/// The cached value, or else the stored one.
Bytes GetVariableValue(VariableIndex index);

}  // namespace engine
