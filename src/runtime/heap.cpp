// The C heap, on the firmware's pool.

#include "runtime/heap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "uefi/bytes.h"

namespace runtime {
namespace {

/// SSE instructions need 16 bytes of alignment, and the pool gives 8.
constexpr size_t kAlignment = 16;
constexpr size_t kPoolAlignment = 8;

/// Lies right before each block.
struct Header {
  void* pool_buffer;
  size_t size;
};

constexpr size_t kOverhead = sizeof(Header) + kAlignment - kPoolAlignment;

Header& HeaderOf(void* block) { return static_cast<Header*>(block)[-1]; }

}  // namespace

void* Allocate(size_t size, EFI_MEMORY_TYPE type) {
  void* buffer = nullptr;
  if (size > SIZE_MAX - kOverhead) return nullptr;
  if (EFI_ERROR(gBS->AllocatePool(type, size + kOverhead, &buffer))) return nullptr;
  const uintptr_t after_header = reinterpret_cast<uintptr_t>(buffer) + sizeof(Header);
  void* block = reinterpret_cast<void*>(uefi::AlignUp(after_header, kAlignment));
  HeaderOf(block) = {buffer, size};
  return block;
}

}  // namespace runtime

extern "C" {

void* malloc(size_t size) { return runtime::Allocate(size, EfiLoaderData); }

void free(void* block) {
  if (block) gBS->FreePool(runtime::HeaderOf(block).pool_buffer);
}

void* calloc(size_t count, size_t size) {
  size_t total;
  if (__builtin_mul_overflow(count, size, &total)) return nullptr;
  void* block = malloc(total);
  return block ? memset(block, 0, total) : nullptr;
}

void* realloc(void* block, size_t size) {
  void* moved = malloc(size);
  if (moved && block) {
    memcpy(moved, block, std::min(size, runtime::HeaderOf(block).size));
    free(block);
  }
  return moved;
}

}  // extern "C"
