// The mem* functions. Pictures go through them, so they move 16 bytes at a time.

#include <cstdint>
#include <cstring>

namespace {

using Chunk [[gnu::vector_size(16), gnu::aligned(1), gnu::may_alias]] = uint8_t;

Chunk& ChunkAt(const uint8_t* address) {
  return *reinterpret_cast<Chunk*>(const_cast<uint8_t*>(address));
}

void CopyForwards(uint8_t* to, const uint8_t* from, size_t size) {
  size_t at = 0;
  for (; size - at >= sizeof(Chunk); at += sizeof(Chunk)) ChunkAt(to + at) = ChunkAt(from + at);
  for (; at < size; ++at) to[at] = from[at];
}

void CopyBackwards(uint8_t* to, const uint8_t* from, size_t size) {
  while (size >= sizeof(Chunk)) {
    size -= sizeof(Chunk);
    ChunkAt(to + size) = ChunkAt(from + size);
  }
  while (size-- > 0) to[size] = from[size];
}

}  // namespace

extern "C" {

void* memcpy(void* to, const void* from, size_t size) { return memmove(to, from, size); }

void* memmove(void* to, const void* from, size_t size) {
  const bool would_overwrite_source =
      reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from) < size;
  const auto copy = would_overwrite_source ? CopyBackwards : CopyForwards;
  copy(static_cast<uint8_t*>(to), static_cast<const uint8_t*>(from), size);
  return to;
}

void* memset(void* buffer, int value, size_t size) {
  auto* bytes = static_cast<uint8_t*>(buffer);
  const Chunk pattern = Chunk{} + static_cast<uint8_t>(value);
  size_t at = 0;
  for (; size - at >= sizeof(Chunk); at += sizeof(Chunk)) ChunkAt(bytes + at) = pattern;
  for (; at < size; ++at) bytes[at] = static_cast<uint8_t>(value);
  return buffer;
}

int memcmp(const void* a, const void* b, size_t size) {
  const auto* left = static_cast<const uint8_t*>(a);
  const auto* right = static_cast<const uint8_t*>(b);
  for (size_t at = 0; at < size; ++at) {
    if (left[at] != right[at]) return left[at] - right[at];
  }
  return 0;
}

void* memchr(const void* buffer, int value, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  for (size_t at = 0; at < size; ++at) {
    if (bytes[at] == static_cast<uint8_t>(value)) return const_cast<uint8_t*>(bytes + at);
  }
  return nullptr;
}

}  // extern "C"
