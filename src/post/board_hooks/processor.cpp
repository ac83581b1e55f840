#include "post/board_hooks/processor.h"

#include <array>
#include <iterator>

#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "platform/hardware.h"
#include "uefi/variable.h"

namespace post {
namespace {

constexpr uefi::Variable kOlmSetup{u"OlmSetup", "3A997502-647A-4C82-998E-52EF9486A247"_guid};

constexpr uint32_t kFixedMtrrs[] = {0x26E, 0x26F, 0x26C, 0x26D};

std::array<uint64_t, std::size(kFixedMtrrs)> saved_mtrrs;
engine::Bytes olm_setup_at_start;

bool IsProcessor(CpuSignature signature) {
  constexpr uint32_t kExtendedInfoLeaf = 0x80000001;
  constexpr uint32_t kSignatureMask = 0x0FFF0F00;
  constexpr uint32_t kDesktopPackage = 2;
  const platform::CpuidResult info = platform::Cpuid(kExtendedInfoLeaf);
  return (info.eax & kSignatureMask) == static_cast<uint32_t>(signature) &&
         info.ebx >> 28 == kDesktopPackage;
}

}  // namespace

uint8_t GetCpuGeneration() {
  uint8_t generation = 1;
  for (CpuSignature signature :
       {CpuSignature::Generation1, CpuSignature::Generation2, CpuSignature::Generation3,
        CpuSignature::Generation4, CpuSignature::Generation5}) {
    if (IsProcessor(signature)) return generation;
    ++generation;
  }
  return kUnknownCpuGeneration;
}

void SetFixedMtrrsWritable(bool writable) {
  constexpr uint32_t kSystemConfiguration = 0xC0010010;
  constexpr uint64_t kFixedRangeDramBits = uint64_t{3} << 18;
  constexpr uint64_t kReadAndWriteMemory = 0x1818181818181818;

  const uint64_t configuration = platform::ReadMsr(kSystemConfiguration);
  platform::WriteMsr(kSystemConfiguration, configuration | kFixedRangeDramBits);
  for (size_t i = 0; i < saved_mtrrs.size(); ++i) {
    if (writable) saved_mtrrs[i] = platform::ReadMsr(kFixedMtrrs[i]);
    platform::WriteMsr(kFixedMtrrs[i], writable ? kReadAndWriteMemory : saved_mtrrs[i]);
  }
  platform::WriteMsr(kSystemConfiguration, configuration);
}

void CacheOlmSetupOn(CpuSignature signature) {
  if (!IsProcessor(signature)) return;
  if (const auto index = engine::FindVariable(kOlmSetup.name, kOlmSetup.vendor)) {
    olm_setup_at_start = engine::CopyCachedVariable(*index);
  }
}

void OlmSetupProbe() {
  if (IsProcessor(CpuSignature::Generation5)) static_cast<void>(kOlmSetup.Read());
}

}  // namespace post
