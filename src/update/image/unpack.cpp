#include "update/image/unpack.h"

extern "C" {
#include <LzmaDec.h>
}

#include "uefi/byte_reader.h"

namespace update {
namespace {

using uefi::Error;
using uefi::PoolBuffer;

constexpr size_t kScratchSize = 65'536;

/// Serves the LZMA decoder's one allocation, its table of probabilities.
struct ScratchAllocator : ISzAlloc {
  explicit ScratchAllocator(uefi::MutableByteView memory) : ISzAlloc{}, scratch(memory) {
    Alloc = [](void* self, size_t size) -> void* {
      const uefi::MutableByteView room = static_cast<ScratchAllocator*>(self)->scratch;
      return size <= room.size() ? room.data() : nullptr;
    };
    Free = [](void*, void*) {};
  }

  uefi::MutableByteView scratch;
};

uefi::Result<PoolBuffer> AllocateOutput(size_t size, UnpackBudget& budget) {
  if (size == 0 || !budget.Spend(size)) return Error{EFI_BAD_BUFFER_SIZE};
  return PoolBuffer::Allocate(size);
}

}  // namespace

uefi::Result<PoolBuffer> StandardDecompress(EFI_DECOMPRESS_PROTOCOL& decoder, uefi::ByteView packed,
                                            UnpackBudget& budget) {
  const auto packed_size = static_cast<uint32_t>(packed.size());
  uint32_t size = 0;
  uint32_t scratch_size = 0;
  EFI_STATUS status = decoder.GetInfo(&decoder, packed.data(), packed_size, &size, &scratch_size);
  if (EFI_ERROR(status)) return Error{status};

  uefi::Result<PoolBuffer> output = AllocateOutput(size, budget);
  if (!output) return output;
  const uefi::Result<PoolBuffer> scratch = PoolBuffer::Allocate(scratch_size);
  if (!scratch) return scratch.error();
  status = decoder.Decompress(&decoder, packed.data(), packed_size, output->data(), size,
                              scratch->data(), scratch_size);
  if (EFI_ERROR(status)) return Error{status};
  return output;
}

uefi::Result<PoolBuffer> LzmaDecompress(uefi::ByteView packed, UnpackBudget& budget) {
  uefi::ByteReader reader(packed);
  const uefi::ByteView properties = reader.Take(LZMA_PROPS_SIZE);
  const auto size = static_cast<uint32_t>(reader.U64());
  if (reader.AtEnd()) return Error{EFI_INVALID_PARAMETER};

  uefi::Result<PoolBuffer> output = AllocateOutput(size, budget);
  if (!output) return output;
  const uefi::Result<PoolBuffer> scratch = PoolBuffer::Allocate(kScratchSize);
  if (!scratch) return scratch.error();

  ScratchAllocator allocator(scratch->bytes());
  SizeT produced = size;
  SizeT consumed = reader.remaining();
  ELzmaStatus ending;
  const SRes result =
      LzmaDecode(output->data(), &produced, reader.Rest().data(), &consumed, properties.data(),
                 LZMA_PROPS_SIZE, LZMA_FINISH_ANY, &ending, &allocator);
  if (result != SZ_OK || produced != size) return Error{EFI_VOLUME_CORRUPTED};
  return output;
}

}  // namespace update
