#include "tests/support/update_image.h"

#include <array>

#include "sandbox/images.h"
#include "uefi/byte_reader.h"
#include "uefi/event.h"
#include "uefi/handle.h"

namespace test {
namespace {

using uefi::Bytes;
using uefi::ByteView;

FakeFlashDriver* the_driver = nullptr;

Bytes Joined(Bytes start, std::initializer_list<Bytes> parts, size_t alignment) {
  for (const Bytes& part : parts) {
    start.resize(uefi::AlignUp(start.size(), alignment), 0xFF);
    uefi::Append(start, part);
  }
  return start;
}

int32_t Validate(const void* file, void (*)(), size_t) {
  the_driver->validated_file = file;
  the_driver->counter = 4;
  return the_driver->accepts ? 0 : 1;
}

int32_t Flash(const void*, void (*on_progress)(), size_t) {
  ++the_driver->flash_calls;
  for (const uint32_t step : the_driver->steps) {
    the_driver->counter = step;
    on_progress();
    uefi::Stall(uefi::Milliseconds(10));
  }
  uefi::Locate<platform::FlashUpdateProtocol>()->info->failure_reason = the_driver->failure;
  return the_driver->failure ? 1 : 0;
}

}  // namespace

Bytes Section(EFI_SECTION_TYPE type, ByteView data) {
  Bytes section;
  uefi::AppendValue(section, static_cast<uint32_t>(uint32_t{type} << 24 | (4 + data.size())));
  uefi::Append(section, data);
  return section;
}

Bytes Sections(std::initializer_list<Bytes> sections) { return Joined({}, sections, 4); }

Bytes FirmwareFile(const EFI_GUID& name, EFI_FV_FILETYPE type, ByteView data) {
  constexpr uint32_t kStateValid = 0xF8;
  Bytes file = uefi::ToBytes(uefi::BytesOf(name));
  uefi::Append(file, Bytes{0, 0, type, 0});
  uefi::AppendValue(file, static_cast<uint32_t>(kStateValid << 24 | (24 + data.size())));
  uefi::Append(file, data);
  return file;
}

Bytes FirmwareVolume(std::initializer_list<Bytes> files) {
  constexpr uint16_t kHeaderLength = 72;
  Bytes volume = Joined(Bytes(kHeaderLength), files, 8);
  volume.resize(uefi::AlignUp(volume.size(), 8) + 32, 0xFF);
  uefi::WriteAt(volume, 32, uint64_t{volume.size()});
  uefi::WriteAt(volume, 40, std::array{'_', 'F', 'V', 'H'});
  uefi::WriteAt(volume, 48, kHeaderLength);
  return volume;
}

Bytes VolumeWithFlashDriver(ByteView sections) {
  return FirmwareVolume(
      {FirmwareFile(platform::UpdateFlashDriverFileGuid, EFI_FV_FILETYPE_FREEFORM, sections)});
}

Bytes UpdateCapsule(ByteView image) {
  constexpr uint16_t kHeaderSize = 32;
  Bytes file(kHeaderSize);
  uefi::Append(file, image);
  uefi::WriteAt(file, 0,
                platform::UpdateCapsuleHeader{{platform::UpdateCapsuleGuid, kHeaderSize, 0,
                                               static_cast<uint32_t>(file.size())},
                                              kHeaderSize});
  return file;
}

FakeFlashDriver::FakeFlashDriver()
    : info_{.version_major = "18",
            .version_minor = "05",
            .build_date = "09/16/2019",
            .options = &options,
            .work_counter = &counter,
            .model = "CREST-X310M-K"},
      protocol_{.info = &info_, .Flash = Flash, .Validate = Validate} {
  the_driver = this;
}

Bytes FakeFlashDriver::Program() {
  return sandbox::MakeImage(
      [this](EFI_HANDLE, EFI_SYSTEM_TABLE*) { return uefi::Publish(&protocol_); });
}

Bytes FakeFlashDriver::UpdateFile() {
  return UpdateCapsule(VolumeWithFlashDriver(Section(EFI_SECTION_PE32, Program())));
}

bool FakeFlashDriver::IsInstalled() const {
  return uefi::Locate<platform::FlashUpdateProtocol>() == &protocol_;
}

}  // namespace test
