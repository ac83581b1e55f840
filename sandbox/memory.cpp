/*
 * Serves the firmware's pool and pages from the process's heap. `Track` enters each block with its
 * size into the one `Pool`, whichever way it was allocated, so `FreePool` can release them all,
 * keep the total and stop the process at an unknown address. Faults set by tests make allocations
 * fail on demand, including those of the non-throwing `new`.
 */
#include "sandbox/memory.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

#include "sandbox/run.h"
#include "sandbox/services.h"

// Being weak, this is null in a build without a sanitizer, which `HeapBytesInUse` checks before
// the call.
extern "C" [[gnu::weak]] size_t __sanitizer_get_current_allocated_bytes();

namespace sandbox {
namespace {

/// No machine that we run on could give more in one piece.
constexpr size_t kLargestAllocation = size_t{512} << 20;
/// Fresh memory is not zero.
constexpr int kJunk = 0xAF;

struct Pool {
  /// Keyed by the inverted address, so that the leak checker does not take this for a reference.
  std::unordered_map<uintptr_t, size_t> sizes;
  size_t bytes_in_use = 0;
};

uintptr_t Disguise(void* buffer) { return ~reinterpret_cast<uintptr_t>(buffer); }

// Writes and records exactly `size` bytes, as asked for, not what the heap rounded them up to.
void* Track(void* buffer, size_t size) {
  if (junk_fresh_memory) std::memset(buffer, kJunk, size);
  The<Pool>().sizes[Disguise(buffer)] = size;
  The<Pool>().bytes_in_use += size;
  return buffer;
}

EFI_STATUS AllocatePool(EFI_MEMORY_TYPE, size_t size, void** buffer) {
  RequireTpl(TPL_NOTIFY, "AllocatePool");
  if (buffer == nullptr) return EFI_INVALID_PARAMETER;
  // A request over the limit is refused like a lack of memory, before `malloc` sees it.
  if (allocation_fault.Strikes() || pool_fault.Strikes() || size > kLargestAllocation)
    return EFI_OUT_OF_RESOURCES;
  *buffer = Track(std::malloc(size), size);
  return EFI_SUCCESS;
}

EFI_STATUS FreePool(void* buffer) {
  if (buffer == nullptr) return EFI_INVALID_PARAMETER;
  // Looks the block up and forgets it in one step, so freeing it twice finds nothing the second
  // time and ends in `Fatal`.
  const auto block = The<Pool>().sizes.extract(Disguise(buffer));
  if (!block) Fatal("a buffer was freed that is not from the pool");
  The<Pool>().bytes_in_use -= block.mapped();
  std::free(buffer);
  return EFI_SUCCESS;
}

EFI_STATUS AllocatePages(EFI_ALLOCATE_TYPE how, EFI_MEMORY_TYPE, size_t pages,
                         EFI_PHYSICAL_ADDRESS* memory) {
  // The heap chooses the addresses, so a request for a particular one cannot be met.
  if (how == AllocateAddress) return EFI_NOT_FOUND;
  // Dividing the limit avoids an overflow that `pages * EFI_PAGE_SIZE` could have. With pages of
  // 4096 bytes, the limit is 131072 pages.
  if (allocation_fault.Strikes() || pages > kLargestAllocation / EFI_PAGE_SIZE)
    return EFI_OUT_OF_RESOURCES;
  const size_t size = pages * EFI_PAGE_SIZE;
  *memory = reinterpret_cast<uintptr_t>(Track(std::aligned_alloc(EFI_PAGE_SIZE, size), size));
  return EFI_SUCCESS;
}

}  // namespace

void AddMemoryServices(EFI_BOOT_SERVICES& services) {
  services.AllocatePool = AllocatePool;
  services.FreePool = FreePool;
  services.AllocatePages = AllocatePages;
  // The page count is ignored because the size is on record, so a block is always freed as a
  // whole.
  services.FreePages = [](EFI_PHYSICAL_ADDRESS memory, size_t) {
    return FreePool(reinterpret_cast<void*>(memory));
  };
}

// Does not ask the faults, so it works while allocations of the firmware are made to fail. The
// copy is tracked and goes back through `FreePool`.
void* CopyToPool(const void* data, size_t size) {
  void* copy = Track(std::malloc(size), size);
  // An empty input may come with a null `data`, which `memcpy` must not get.
  return size == 0 ? copy : std::memcpy(copy, data, size);
}

size_t PoolBytesInUse() { return The<Pool>().bytes_in_use; }

size_t HeapBytesInUse() {
  size_t bytes = 0;
  if (__sanitizer_get_current_allocated_bytes != nullptr) {
    bytes = __sanitizer_get_current_allocated_bytes();
  } else {
    const struct mallinfo2 heap = mallinfo2();
    // glibc counts blocks in its arenas and blocks mapped on their own separately.
    bytes = heap.uordblks + heap.hblkhd;
  }
  // Stacks are not the firmware's use of the heap. The `min` stops the unsigned result from
  // wrapping: 100 bytes less 300 of stacks gives 0.
  return bytes - std::min(bytes, StackBytesInUse());
}

}  // namespace sandbox

// In the firmware this comes from the pool too, so it shares the pool's faults.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return sandbox::allocation_fault.Strikes() ? nullptr : operator new(size);
}
