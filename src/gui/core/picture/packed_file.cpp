#include "gui/core/picture/packed_file.h"

#include <new>

extern "C" {
#include <LzmaDec.h>
}

#include "uefi/byte_reader.h"

namespace gui {
namespace {

/// The decoder's one allocation, its table of probabilities, comes from the heap.
ISzAlloc decoder_heap = {
    .Alloc = [](void*, size_t size) -> void* { return new (std::nothrow) uint8_t[size]; },
    .Free = [](void*, void* address) { delete[] static_cast<uint8_t*>(address); },
};

}  // namespace

uefi::Result<uefi::PoolBuffer> UnpackFile(uefi::ByteView packed, size_t largest) {
  uefi::ByteReader reader(packed);
  const uefi::ByteView properties = reader.Take(LZMA_PROPS_SIZE);
  const uint64_t size = reader.U64();
  if (reader.AtEnd() || size > largest) return uefi::Error{EFI_VOLUME_CORRUPTED};
  auto unpacked = uefi::PoolBuffer::AllocateToOverwrite(size);
  if (!unpacked) return unpacked;
  SizeT produced = size;
  SizeT consumed = reader.remaining();
  ELzmaStatus ending;
  const SRes result =
      LzmaDecode(unpacked->data(), &produced, reader.Rest().data(), &consumed, properties.data(),
                 LZMA_PROPS_SIZE, LZMA_FINISH_ANY, &ending, &decoder_heap);
  if (result != SZ_OK || produced != size) return uefi::Error{EFI_VOLUME_CORRUPTED};
  return unpacked;
}

}  // namespace gui
