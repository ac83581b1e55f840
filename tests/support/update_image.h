// Update files for the sandbox, and a flash driver to put into them.
#pragma once

#include <initializer_list>

#include "platform/flash_update.h"
#include "uefi/protocol/firmware_volume2.h"

namespace test {

uefi::Bytes Section(EFI_SECTION_TYPE type, uefi::ByteView data);
/// Sections one after the other, each on its boundary.
uefi::Bytes Sections(std::initializer_list<uefi::Bytes> sections);
uefi::Bytes FirmwareFile(const EFI_GUID& name, EFI_FV_FILETYPE type, uefi::ByteView data);
uefi::Bytes FirmwareVolume(std::initializer_list<uefi::Bytes> files);
/// A volume with the flash driver's file, which holds `sections`.
uefi::Bytes VolumeWithFlashDriver(uefi::ByteView sections);
/// `image` behind a capsule header of 32 bytes.
uefi::Bytes UpdateCapsule(uefi::ByteView image);
/// `sections` packed with LZMA into a GUID-defined section, as the firmware's build packs them.
uefi::Bytes LzmaSection(uefi::ByteView sections);
/// Opens the sections of `LzmaSection` as the firmware's extractor of them does.
void PublishLzmaExtractor();

/// A flash driver for version 1805 that writes nowhere. There is one at a time.
class FakeFlashDriver {
 public:
  FakeFlashDriver();

  /// The program that installs this driver.
  uefi::Bytes Program();
  /// A whole update file that carries it.
  uefi::Bytes UpdateFile();
  /// The same with the driver in an LZMA section, as a real update file has it, which
  /// `PublishLzmaExtractor` opens.
  uefi::Bytes PackedUpdateFile();
  bool IsInstalled() const;

  bool accepts = true;
  /// Makes flashing fail.
  const char* failure = nullptr;
  /// The work counter, which starts at 4, at each progress report. 10 ms pass after each.
  std::vector<uint32_t> steps = {3, 2, 1, 0};

  int flash_calls = 0;
  const void* validated_file = nullptr;
  uint32_t options = 0;
  uint32_t counter = 0;

 private:
  platform::FlashUpdateInfo info_{};
  platform::FlashUpdateProtocol protocol_{};
};

}  // namespace test
