#include "uefi/pool.h"

#include <algorithm>
#include <cstdint>

namespace uefi {

Result<PoolBuffer> PoolBuffer::Allocate(size_t size, EFI_MEMORY_TYPE type) {
  void* data = nullptr;
  if (EFI_ERROR(gBS->AllocatePool(type, size, &data))) return Error{EFI_OUT_OF_RESOURCES};
  PoolBuffer buffer(data, size);
  std::fill(buffer.begin(), buffer.end(), uint8_t{0});
  return buffer;
}

Result<PoolBuffer> PoolBuffer::AllocateToOverwrite(size_t size) {
  void* data = nullptr;
  if (EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, size, &data))) {
    return Error{EFI_OUT_OF_RESOURCES};
  }
  return PoolBuffer(data, size);
}

Result<PoolBuffer> PoolBuffer::CopyOf(ByteView bytes) {
  Result<PoolBuffer> buffer = Allocate(bytes.size());
  if (buffer) std::copy(bytes.begin(), bytes.end(), buffer->begin());
  return buffer;
}

bool PoolHasRoom(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return false;
  void* room = nullptr;
  if (EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, count * size, &room))) return false;
  // Nothing runs before the caller's `new`, and the heap gives a large block a pool buffer of its
  // own, so that takes this room.
  gBS->FreePool(room);
  return true;
}

Result<std::u16string> CopyString(std::u16string_view text) {
  if (!PoolHasRoom(text.size() + 1, sizeof(char16_t))) return Error{EFI_OUT_OF_RESOURCES};
  return std::u16string(text);
}

PoolPtr<char16_t> CopyTextToPool(std::u16string_view text) {
  Result<PoolBuffer> buffer = PoolBuffer::Allocate((text.size() + 1) * sizeof(char16_t));
  if (!buffer) return {};
  PoolPtr<char16_t> copy(reinterpret_cast<char16_t*>(buffer->release()));
  std::copy(text.begin(), text.end(), copy.get());
  return copy;
}

}  // namespace uefi
