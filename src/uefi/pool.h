// Owners of pool memory.
//
// Our own objects use the standard containers. The pool is called directly for buffers that cross
// to or from another driver, and for sizes that come from outside and so may be refused.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "uefi/byte_reader.h"
#include "uefi/bytes.h"
#include "uefi/result.h"
#include "uefi/system_table.h"

namespace uefi {

/// Owns one pool allocation, typically one that a service handed out.
template <typename T>
class PoolPtr {
 public:
  PoolPtr() = default;
  explicit PoolPtr(T* pointer) : pointer_(pointer) {}
  PoolPtr(PoolPtr&& other) noexcept : pointer_(other.release()) {}
  PoolPtr& operator=(PoolPtr&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~PoolPtr() { reset(); }

  explicit operator bool() const { return pointer_ != nullptr; }
  T* get() const { return pointer_; }
  T* operator->() const { return pointer_; }

  /// The address to pass to a service that returns a buffer.
  T** out() {
    reset();
    return &pointer_;
  }

  /// Gives the buffer to a caller who will free it.
  T* release() { return std::exchange(pointer_, nullptr); }

  void reset(T* pointer = nullptr) {
    if (T* old = std::exchange(pointer_, pointer)) gBS->FreePool(old);
  }

 private:
  T* pointer_ = nullptr;
};

/// A pool allocation that knows its size. It converts to a ByteView.
class PoolBuffer {
 public:
  /// A zero-filled buffer, or EFI_OUT_OF_RESOURCES.
  static Result<PoolBuffer> Allocate(size_t size, EFI_MEMORY_TYPE type = EfiBootServicesData);
  /// The same without the filling, for a large buffer whose every byte the caller writes before
  /// anything reads it.
  static Result<PoolBuffer> AllocateToOverwrite(size_t size);
  static Result<PoolBuffer> CopyOf(ByteView bytes);

  PoolBuffer() = default;
  /// Takes over a buffer that a service allocated.
  PoolBuffer(void* data, size_t size) : data_(static_cast<uint8_t*>(data)), size_(size) {}
  PoolBuffer(PoolBuffer&& other) noexcept { *this = std::move(other); }
  PoolBuffer& operator=(PoolBuffer&& other) noexcept {
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  uint8_t* data() const { return data_.get(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint8_t* begin() const { return data(); }
  uint8_t* end() const { return data() + size_; }
  MutableByteView bytes() const { return {data(), size_}; }

  /// Forgets the bytes beyond `size`; the allocation stays as it is.
  void Truncate(size_t size) {
    if (size < size_) size_ = size;
  }

  uint8_t* release() {
    size_ = 0;
    return data_.release();
  }

 private:
  PoolPtr<uint8_t> data_;
  size_t size_ = 0;
};

/// A terminated copy for a caller who frees it with FreePool. Null when the pool is exhausted.
PoolPtr<char16_t> CopyTextToPool(std::u16string_view text);

/// Whether the pool gives `count` elements of `size` bytes just now.
bool PoolHasRoom(size_t count, size_t size);

/// `count` zeroed elements in a vector, for a count that comes from outside: the vector's `new`
/// would stop the machine where the pool has no room, so the room is asked for first.
template <typename T>
Result<std::vector<T>> AllocateVector(size_t count) {
  if (!PoolHasRoom(count, sizeof(T))) return Error{EFI_OUT_OF_RESOURCES};
  return std::vector<T>(count);
}

/// The elements that `bytes` hold, as `ReadArray` gives them, for bytes whose size comes from
/// outside: the room for them is asked for first, as above.
template <PlainData T>
Result<std::vector<T>> ReadArrayFallibly(ByteView bytes) {
  if (!bytes.empty() && !PoolHasRoom(bytes.size() / sizeof(T), sizeof(T))) {
    return Error{EFI_OUT_OF_RESOURCES};
  }
  return ReadArray<T>(bytes);
}

/// A copy of text whose length comes from outside, with its room asked for first as above.
Result<std::u16string> CopyString(std::u16string_view text);

/// Appends to a vector whose length comes from outside: the room that it grows into is asked for
/// first, as above.
template <typename T>
EFI_STATUS AppendFallibly(std::vector<T>& items, T item) {
  if (items.size() == items.capacity()) {
    const size_t capacity = std::max<size_t>(1, 2 * items.capacity());
    if (!PoolHasRoom(capacity, sizeof(T))) return EFI_OUT_OF_RESOURCES;
    items.reserve(capacity);
  }
  items.push_back(std::move(item));
  return EFI_SUCCESS;
}

/// Calls a service of the form `fill(&size, buffer)` once for the size and once for the data.
template <typename Fill>
Result<PoolBuffer> FetchSized(Fill fill) {
  size_t size = 0;
  EFI_STATUS status = fill(&size, nullptr);
  if (!EFI_ERROR(status)) return PoolBuffer();
  if (status != EFI_BUFFER_TOO_SMALL) return Error{status};

  Result<PoolBuffer> buffer = PoolBuffer::Allocate(size);
  if (!buffer) return buffer;
  status = fill(&size, static_cast<void*>(buffer->data()));
  if (EFI_ERROR(status)) return Error{status};
  buffer->Truncate(size);
  return buffer;
}

}  // namespace uefi
