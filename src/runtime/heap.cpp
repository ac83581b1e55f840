// The C heap, on the firmware's pool. Each call of the pool costs microseconds, and setup makes
// thousands of small allocations, so small blocks are carved from larger pieces of the pool.

#include "runtime/heap.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

#include "uefi/bytes.h"

namespace runtime {
namespace {

/// SSE instructions need 16 bytes of alignment, and the pool gives 8.
constexpr size_t kAlignment = 16;
constexpr size_t kPoolAlignment = 8;

/// Lies right before each block.
struct Header {
  /// The pool buffer of a block that has one of its own, or the chunk of a small block with
  /// `kSmallBlock` added.
  uintptr_t owner;
  size_t size;
};
static_assert(sizeof(Header) == kAlignment);

constexpr uintptr_t kSmallBlock = 1;
constexpr size_t kOverhead = sizeof(Header) + kAlignment - kPoolAlignment;

Header& HeaderOf(void* block) { return static_cast<Header*>(block)[-1]; }

// Small blocks ---------------------------------------------------------------------------------

/// The sizes of small blocks, each a multiple of the alignment.
constexpr std::array<uint16_t, 20> kBlockSizes = {
    16, 32, 48, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 448, 512, 640, 768, 896, 1024};
constexpr size_t kLargestSmallBlock = kBlockSizes.back();
constexpr size_t kChunkBytes = 64 * 1024;

/// The size class of each size of small block, in steps of the alignment.
constexpr auto kClassOfSteps = [] {
  std::array<uint8_t, kLargestSmallBlock / kAlignment + 1> classes{};
  for (size_t steps = 0, size_class = 0; steps < classes.size(); ++steps) {
    while (kBlockSizes[size_class] < steps * kAlignment) ++size_class;
    classes[steps] = static_cast<uint8_t>(size_class);
  }
  return classes;
}();

size_t SizeClassOf(size_t size) { return kClassOfSteps[(size + kAlignment - 1) / kAlignment]; }

/// Where a freed slot's header was.
struct FreeSlot {
  FreeSlot* next;
};

/// A piece of the pool cut into slots of one size, each a header and its block.
struct Chunk {
  /// The first of the chunks of this size and memory type that have a free slot.
  Chunk** with_room;
  Chunk* previous;
  Chunk* next;
  FreeSlot* free_slots;
  uint8_t* first_slot;
  uint32_t slot_size;
  uint32_t capacity;
  /// The slots from the first that have been handed out at least once.
  uint32_t carved;
  uint32_t in_use;

  bool HasRoom() const { return free_slots || carved < capacity; }
};

/// Zero before the constructors run, which allocate too.
Chunk* chunks_with_room[2][kBlockSizes.size()];

/// The heap's lists are shared with event notifications, which may allocate as well.
class ListsLocked {
 public:
  ListsLocked() : previous_(gBS->RaiseTPL(TPL_NOTIFY)) {}
  ListsLocked(const ListsLocked&) = delete;
  ListsLocked& operator=(const ListsLocked&) = delete;
  ~ListsLocked() { gBS->RestoreTPL(previous_); }

 private:
  EFI_TPL previous_;
};

void Link(Chunk& chunk) {
  chunk.previous = nullptr;
  chunk.next = *chunk.with_room;
  if (chunk.next) chunk.next->previous = &chunk;
  *chunk.with_room = &chunk;
}

void Unlink(Chunk& chunk) {
  (chunk.previous ? chunk.previous->next : *chunk.with_room) = chunk.next;
  if (chunk.next) chunk.next->previous = chunk.previous;
}

Chunk* NewChunk(Chunk** with_room, size_t block_size, EFI_MEMORY_TYPE type) {
  void* buffer = nullptr;
  if (EFI_ERROR(gBS->AllocatePool(type, kChunkBytes, &buffer))) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(buffer);
  const uintptr_t first_slot = uefi::AlignUp(start + sizeof(Chunk), kAlignment);
  const uint32_t slot_size = sizeof(Header) + block_size;
  auto* chunk = new (buffer) Chunk{
      .with_room = with_room,
      .first_slot = reinterpret_cast<uint8_t*>(first_slot),
      .slot_size = slot_size,
      .capacity = static_cast<uint32_t>((start + kChunkBytes - first_slot) / slot_size),
  };
  Link(*chunk);
  return chunk;
}

void* TakeSlot(Chunk& chunk) {
  ++chunk.in_use;
  if (FreeSlot* slot = chunk.free_slots) {
    chunk.free_slots = slot->next;
    return slot;
  }
  return chunk.first_slot + size_t{chunk.carved++} * chunk.slot_size;
}

void* AllocateSmall(size_t size, EFI_MEMORY_TYPE type) {
  const size_t size_class = SizeClassOf(size);
  Chunk** with_room = &chunks_with_room[type == EfiLoaderData][size_class];
  const ListsLocked locked;
  Chunk* chunk = *with_room ? *with_room : NewChunk(with_room, kBlockSizes[size_class], type);
  if (!chunk) return nullptr;
  auto* header = static_cast<Header*>(TakeSlot(*chunk));
  if (!chunk->HasRoom()) Unlink(*chunk);
  *header = {reinterpret_cast<uintptr_t>(chunk) + kSmallBlock, size};
  return header + 1;
}

void FreeSmall(Chunk& chunk, Header& header) {
  const ListsLocked locked;
  if (!chunk.HasRoom()) Link(chunk);
  auto* slot = reinterpret_cast<FreeSlot*>(&header);
  slot->next = chunk.free_slots;
  chunk.free_slots = slot;
  // The last chunk with room stays, so that a block taken and given back over and over does not
  // cost a chunk each time.
  if (--chunk.in_use > 0 || (*chunk.with_room == &chunk && !chunk.next)) return;
  Unlink(chunk);
  // The chunk lies at the start of its pool buffer.
  gBS->FreePool(&chunk);
}

Chunk* ChunkOf(const Header& header) {
  if (!(header.owner & kSmallBlock)) return nullptr;
  return reinterpret_cast<Chunk*>(header.owner - kSmallBlock);
}

bool IsSmallBlockHeap(EFI_MEMORY_TYPE type) {
  return type == EfiLoaderData || type == EfiBootServicesData;
}

// Blocks of their own --------------------------------------------------------------------------

void* AllocateFromPool(size_t size, EFI_MEMORY_TYPE type) {
  void* buffer = nullptr;
  if (size > SIZE_MAX - kOverhead) return nullptr;
  if (EFI_ERROR(gBS->AllocatePool(type, size + kOverhead, &buffer))) return nullptr;
  const uintptr_t after_header = reinterpret_cast<uintptr_t>(buffer) + sizeof(Header);
  void* block = reinterpret_cast<void*>(uefi::AlignUp(after_header, kAlignment));
  HeaderOf(block) = {reinterpret_cast<uintptr_t>(buffer), size};
  return block;
}

}  // namespace

void* Allocate(size_t size, EFI_MEMORY_TYPE type) {
  if (size <= kLargestSmallBlock && IsSmallBlockHeap(type)) return AllocateSmall(size, type);
  return AllocateFromPool(size, type);
}

}  // namespace runtime

extern "C" {

void* malloc(size_t size) { return runtime::Allocate(size, EfiLoaderData); }

void free(void* block) {
  if (!block) return;
  runtime::Header& header = runtime::HeaderOf(block);
  if (runtime::Chunk* chunk = runtime::ChunkOf(header)) return runtime::FreeSmall(*chunk, header);
  gBS->FreePool(reinterpret_cast<void*>(header.owner));
}

void* calloc(size_t count, size_t size) {
  size_t total;
  if (__builtin_mul_overflow(count, size, &total)) return nullptr;
  void* block = malloc(total);
  return block ? memset(block, 0, total) : nullptr;
}

void* realloc(void* block, size_t size) {
  if (block && size <= runtime::kLargestSmallBlock) {
    // A small block that keeps its size class stays where it is.
    runtime::Header& header = runtime::HeaderOf(block);
    const runtime::Chunk* chunk = runtime::ChunkOf(header);
    if (chunk && runtime::SizeClassOf(size) == runtime::SizeClassOf(header.size)) {
      header.size = size;
      return block;
    }
  }
  void* moved = malloc(size);
  if (moved && block) {
    memcpy(moved, block, std::min(size, runtime::HeaderOf(block).size));
    free(block);
  }
  return moved;
}

}  // extern "C"
