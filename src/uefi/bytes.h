// Views of raw bytes, and their owning counterpart.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace uefi {

using ByteView = std::span<const uint8_t>;
using MutableByteView = std::span<uint8_t>;
using Bytes = std::vector<uint8_t>;

template <typename T>
concept PlainData = std::is_trivially_copyable_v<T>;

/// The bytes of one object.
template <PlainData T>
ByteView BytesOf(const T& object) {
  return {reinterpret_cast<const uint8_t*>(&object), sizeof(T)};
}

template <PlainData T>
MutableByteView MutableBytesOf(T& object) {
  return {reinterpret_cast<uint8_t*>(&object), sizeof(T)};
}

/// The bytes of the elements of a vector, span or string (without a terminator).
template <typename Range>
ByteView ElementBytes(const Range& range) {
  return {reinterpret_cast<const uint8_t*>(range.data()), range.size() * sizeof(*range.data())};
}

inline Bytes ToBytes(ByteView view) { return {view.begin(), view.end()}; }

inline void Append(Bytes& bytes, ByteView more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
}

/// Appends an object as it lies in memory, which for a number means little-endian.
template <PlainData T>
void AppendValue(Bytes& bytes, const T& object) {
  Append(bytes, BytesOf(object));
}

/// Appends the low `width` bytes of a number in network order.
inline void AppendBigEndian(Bytes& bytes, uint64_t value, size_t width) {
  while (width-- > 0) bytes.push_back(static_cast<uint8_t>(value >> (8 * width)));
}

/// The number held in the first eight bytes or fewer.
constexpr uint64_t LoadLittleEndian(ByteView bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size() && i < sizeof(value); ++i) {
    value |= uint64_t{bytes[i]} << (8 * i);
  }
  return value;
}

/// Fills `bytes` with the number, cut down or extended with zeros.
constexpr void StoreLittleEndian(MutableByteView bytes, uint64_t value) {
  for (uint8_t& byte : bytes) {
    byte = static_cast<uint8_t>(value);
    value >>= 8;
  }
}

/// Clears a secret in a way that the optimiser may not drop.
inline void Wipe(MutableByteView bytes) {
  for (volatile uint8_t& byte : bytes) byte = 0;
}

constexpr size_t AlignUp(size_t value, size_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

}  // namespace uefi
