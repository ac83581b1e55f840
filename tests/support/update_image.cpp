/*
 * Builds update files from the inside out: a program goes into a section, optionally packed with
 * LZMA, then into a firmware file, a volume and a capsule. Each builder returns its bytes with the
 * header filled in, so the next can wrap them without knowing what they hold. The extractor goes
 * the other way and unpacks an LZMA section. The fake driver's `Validate` and `Flash` are plain
 * functions that reach their object through one global pointer.
 */
#include "tests/support/update_image.h"

#include <lzma.h>

#include <array>

#include "sandbox/images.h"
#include "uefi/byte_reader.h"
#include "uefi/event.h"
#include "uefi/guid.h"
#include "uefi/handle.h"
#include "uefi/protocol/guided_section_extraction.h"
#include "update/image/unpack.h"

namespace test {
namespace {

using uefi::Bytes;
using uefi::ByteView;

// The protocol's functions get no context, so they find their driver here. The latest one
// constructed takes the place, and it must outlive any call to them.
FakeFlashDriver* the_driver = nullptr;

constexpr EFI_GUID kLzmaSectionGuid = "EE4E5898-3914-4259-9D6E-DC7BD79403CF"_guid;
/// A section's header, then that of a GUID-defined section.
constexpr uint16_t kGuidedDataOffset = 4 + 20;
constexpr uint16_t kProcessingRequired = 0x01;

Bytes PackedWithLzma(ByteView data) {
  lzma_options_lzma options;
  lzma_lzma_preset(&options, 1);
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_alone_encoder(&stream, &options) != LZMA_OK) return {};
  // Half as much again plus 256 bytes leaves room for data that does not shrink and for very short
  // input, because the encoder gets a single call to finish in.
  Bytes packed(data.size() + data.size() / 2 + 256);
  stream.next_in = data.data();
  stream.avail_in = data.size();
  stream.next_out = packed.data();
  stream.avail_out = packed.size();
  const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
  packed.resize(stream.total_out);
  lzma_end(&stream);
  if (result != LZMA_STREAM_END) return {};
  // The encoder leaves the unpacked size unknown, and the firmware's decoders need it.
  uefi::WriteAt(packed, 5, uint64_t{data.size()});
  return packed;
}

EFI_STATUS ExtractLzmaSection(EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*, const void* section,
                              void** output, size_t* output_size, uint32_t* authentication) {
  const auto* bytes = static_cast<const uint8_t*>(section);
  // The first three bytes of a section hold its whole size, header included. The data offset
  // follows the 4 bytes of header and the 16 of the GUID, hence 20.
  const size_t size = uefi::LoadLittleEndian({bytes, 3});
  const auto offset = uefi::ReadAt<uint16_t>(ByteView{bytes, size}, 20);
  if (!offset || *offset > size) return EFI_VOLUME_CORRUPTED;
  update::UnpackBudget budget;
  uefi::Result<uefi::PoolBuffer> content =
      update::LzmaDecompress({bytes + *offset, size - *offset}, budget);
  // On failure the outputs stay untouched. On success `release` gives up the pool buffer, and the
  // caller has to free it.
  if (!content) return content.status();
  *output_size = content->size();
  *output = content->release();
  *authentication = 0;
  return EFI_SUCCESS;
}

// Pads before a part and not after the last: parts of 5 and 8 bytes at an alignment of 4 make 5 +
// 3 + 8 = 16. Offsets count from the beginning of `start`, so a header in it shifts the parts.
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
    // Set before the report, so that the callback already reads the new value.
    the_driver->counter = step;
    on_progress();
    uefi::Stall(uefi::Milliseconds(10));
  }
  // Goes through the installed protocol, so the driver's program must have run before. A null
  // `failure` clears an earlier reason.
  uefi::Locate<platform::FlashUpdateProtocol>()->info->failure_reason = the_driver->failure;
  return the_driver->failure ? 1 : 0;
}

}  // namespace

// The size fills the low 24 bits and the type the top byte: 10 bytes in a section of type 0x10
// begin with 0x1000000E.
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
  // The size counts the 24 bytes of header: 100 bytes of data give 124, and with the state on top
  // 0xF800007C.
  uefi::AppendValue(file, static_cast<uint32_t>(kStateValid << 24 | (24 + data.size())));
  uefi::Append(file, data);
  return file;
}

Bytes FirmwareVolume(std::initializer_list<Bytes> files) {
  constexpr uint16_t kHeaderLength = 72;
  Bytes volume = Joined(Bytes(kHeaderLength), files, 8);
  // Leaves at least 32 bytes of 0xFF behind the last file as free space. The length is written
  // afterwards because it counts them.
  volume.resize(uefi::AlignUp(volume.size(), 8) + 32, 0xFF);
  uefi::WriteAt(volume, 32, uint64_t{volume.size()});
  // An array of four characters, as a string literal would write its terminating zero too.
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
  // Room for the header comes first, and it is filled in once the size of the whole file is known:
  // 132 for an image of 100 bytes.
  Bytes file(kHeaderSize);
  uefi::Append(file, image);
  uefi::WriteAt(file, 0,
                platform::UpdateCapsuleHeader{{platform::UpdateCapsuleGuid, kHeaderSize, 0,
                                               static_cast<uint32_t>(file.size())},
                                              kHeaderSize});
  return file;
}

Bytes LzmaSection(ByteView sections) {
  Bytes data = uefi::ToBytes(uefi::BytesOf(kLzmaSectionGuid));
  uefi::AppendValue(data, kGuidedDataOffset);
  uefi::AppendValue(data, kProcessingRequired);
  uefi::Append(data, PackedWithLzma(sections));
  return Section(EFI_SECTION_GUID_DEFINED, data);
}

void PublishLzmaExtractor() {
  // Static, because the published pointer has to stay good after this function returns.
  static EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL extractor{ExtractLzmaSection};
  uefi::Publish(&extractor, kLzmaSectionGuid);
}

// `info_` points at this object's own `options` and `counter`, and `protocol_` at `info_`, so the
// object must stay where it is for as long as it is installed.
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

Bytes FakeFlashDriver::PackedUpdateFile() {
  return UpdateCapsule(VolumeWithFlashDriver(LzmaSection(Section(EFI_SECTION_PE32, Program()))));
}

bool FakeFlashDriver::IsInstalled() const {
  // Comparing addresses tells this driver from another that published the same protocol.
  return uefi::Locate<platform::FlashUpdateProtocol>() == &protocol_;
}

}  // namespace test
