#include "board/flash/flash_driver.h"

#include <sha2.h>

#include <cstring>

#include "board/flash/flash_chip.h"
#include "board/flash/running_firmware.h"
#include "board/log.h"
#include "uefi/event.h"
#include "uefi/handle.h"

namespace board {
namespace {

using uefi::ByteView;

constexpr int32_t kSuccess = 0;
constexpr int32_t kFailure = 1;
constexpr uint32_t kBlocks = flash_chip::kSize / flash_chip::kBlockSize;
/// Each report costs the caller a redraw.
constexpr uint32_t kBlocksPerReport = 8;

struct Driver {
  /// For the log: "resident" or "carried".
  const char* origin;
  FirmwareIdentity running;
  /// What `info` points into.
  FirmwareIdentity described;
  uint32_t options;
  uint32_t blocks_left;
  platform::FlashUpdateInfo info;
  platform::FlashUpdateProtocol protocol;
};

Driver driver;

UpdateHeader HeaderOf(const void* file) {
  UpdateHeader header;
  std::memcpy(&header, file, sizeof(header));
  return header;
}

ByteView ImageOf(const void* file) {
  return {static_cast<const uint8_t*>(file) + HeaderOf(file).common.image_offset,
          flash_chip::kSize};
}

bool IsIntact(const void* file) {
  const UpdateHeader header = HeaderOf(file);
  SHA2_CTX hash;
  SHA256Init(&hash);
  for (const ByteView part :
       {uefi::BytesOf(header).first(offsetof(UpdateHeader, digest)), ImageOf(file)})
    SHA256Update(&hash, part.data(), part.size());
  std::array<uint8_t, SHA256_DIGEST_LENGTH> digest;
  SHA256Final(digest.data(), &hash);
  return digest == header.digest;
}

/// Why a file must not be flashed, or null.
const char* Objection(const void* file) {
  const UpdateHeader header = HeaderOf(file);
  const EFI_CAPSULE_HEADER capsule = header.common.capsule;
  const FirmwareIdentity& identity = header.identity;
  if (capsule.CapsuleGuid != platform::UpdateCapsuleGuid) return "The file has no header.";
  if (capsule.CapsuleImageSize != header.common.image_offset + flash_chip::kSize)
    return "The image does not fit the flash chip.";
  if (identity.model != driver.running.model) return "The image is for another board.";
  if (identity.version_major.back() || identity.version_minor.back() ||
      identity.build_date.back() || !IsIntact(file))
    return "The image is damaged.";
  return nullptr;
}

int32_t Fail(const char* reason) {
  Log("flash (%a): %a", driver.origin, reason);
  driver.info.failure_reason = reason;
  return kFailure;
}

/// Returns what went wrong, or null.
const char* WriteBlock(size_t offset, ByteView block) {
  if (flash_chip::Holds(offset, block)) return nullptr;
  // No timer callback may read the chip while it answers with its status.
  const uefi::RaisedTpl undisturbed(TPL_NOTIFY);
  if (!flash_chip::Erase(offset)) return "The flash chip could not be erased.";
  if (!flash_chip::Program(offset, block)) return "The flash chip could not be programmed.";
  if (!flash_chip::Holds(offset, block)) return "The flash chip does not hold what was written.";
  return nullptr;
}

int32_t Validate(const void* file, void (*)(), size_t) {
  if (const char* objection = Objection(file)) return Fail(objection);
  driver.described = HeaderOf(file).identity;
  driver.blocks_left = kBlocks;
  return kSuccess;
}

int32_t Flash(const void* file, void (*on_progress)(), size_t argument) {
  if (Validate(file, nullptr, argument) != kSuccess) return kFailure;
  Log("flash (%a): writing", driver.origin);
  const ByteView image = ImageOf(file);
  for (size_t offset = 0; offset < image.size(); offset += flash_chip::kBlockSize) {
    if (const char* fault = WriteBlock(offset, image.subspan(offset, flash_chip::kBlockSize)))
      return Fail(fault);
    if (--driver.blocks_left % kBlocksPerReport == 0) on_progress();
  }
  Log("flash (%a): done", driver.origin);
  return kSuccess;
}

EFI_STATUS Install(const char* origin) {
  const auto* running = uefi::Locate<RunningFirmwareProtocol>();
  if (!running) return EFI_UNSUPPORTED;
  driver = {
      .origin = origin,
      .running = running->identity,
      .described = running->identity,
      .info = {.version_major = driver.described.version_major.data(),
               .version_minor = driver.described.version_minor.data(),
               .build_date = driver.described.build_date.data(),
               .options = &driver.options,
               .work_counter = &driver.blocks_left,
               .model = driver.described.model.data(),
               .failure_reason = ""},
      .protocol = {.info = &driver.info, .Flash = Flash, .Validate = Validate},
  };
  return uefi::Publish(&driver.protocol);
}

}  // namespace

EFI_STATUS InstallResidentFlashDriver() { return Install("resident"); }

EFI_STATUS CarriedFlashDriverEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) { return Install("carried"); }

}  // namespace board
