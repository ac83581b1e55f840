/*
 * Attaches one chip model to four strap registers in memory space and publishes a static record
 * about the storage controller.
 */
#include "board/storage/storage_wiring.h"

#include "board/chips.h"
#include "board/switches.h"
#include "platform/storage_wiring.h"
#include "uefi/handle.h"

namespace board {
namespace {

using namespace platform;

class Straps final : public Chip {
 public:
  // The switch is looked up at each read, so a change to it shows at the next read without
  // attaching the chip again.
  uint64_t Read(Register) override { return SwitchedOn("m2-pcie") ? kStrapLevelBits : 0; }
  void Write(Register, uint64_t) override {}
};

constexpr uint8_t kDevice1Function3 = 7;
constexpr StorageInfoRecord kRecord = {{}, kDevice1Function3};
constexpr StorageInfoProtocol kStorageInfo = {{}, &kRecord};

Straps straps;

}  // namespace

EFI_STATUS InstallStorageWiring() {
  for (const uint64_t strap :
       {kM2SataStrap, kM2StrapOfGeneration1, kM2StrapOfGenerations2To4, kM2StrapOfGeneration5})
    AttachChip(straps, RegisterSpace::Memory, strap);
  return uefi::Publish(&kStorageInfo);
}

}  // namespace board
