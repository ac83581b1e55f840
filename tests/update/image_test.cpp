#include <gtest/gtest.h>

#include <algorithm>

#include "sandbox/images.h"
#include "sandbox/memory.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/update_image.h"
#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/hob.h"
#include "uefi/protocol/guided_section_extraction.h"
#include "update/image/capsule.h"
#include "update/image/flash_interface.h"
#include "update/image/unpack.h"
#include "update/image/volume_walk.h"

namespace update {
namespace {

using namespace test;
using platform::FlashUpdateProtocol;
using uefi::Bytes;
using uefi::ByteView;

constexpr EFI_GUID kOther = "11111111-2222-3333-4444-555555555555"_guid;
constexpr EFI_GUID kUnknown = "99999999-2222-3333-4444-555555555555"_guid;
constexpr size_t kVolumeLengthAt = 32, kFileAt = 72, kFileSizeAt = kFileAt + 20, kSectionAt = 96;

const Bytes kDriver = {'d', 'r', 'i', 'v', 'e', 'r'};
Bytes Pe32() { return Section(EFI_SECTION_PE32, kDriver); }
/// `Pe32()` packed with LZMA.
const Bytes kLzma = {0x5D, 0x00, 0x00, 0x80, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                     0x00, 0x00, 0x04, 0xFF, 0xFC, 0x02, 0x30, 0x2E, 0xFB, 0x68, 0x96, 0x16,
                     0x9F, 0xC9, 0x02, 0x19, 0xFF, 0xFF, 0xAC, 0xF8, 0x00, 0x00};

Bytes Compressed(uint8_t kind, ByteView packed) {
  Bytes data = {0, 0, 0, 0, kind};
  uefi::Append(data, packed);
  return Section(EFI_SECTION_COMPRESSION, data);
}

Bytes Guided(const EFI_GUID& definition, ByteView content) {
  Bytes data = uefi::ToBytes(uefi::BytesOf(definition));
  uefi::Append(data, Bytes{24, 0, 0, 0});
  uefi::Append(data, content);
  return Section(EFI_SECTION_GUID_DEFINED, data);
}

Bytes Nested(ByteView volume) {
  return FirmwareVolume(
      {FirmwareFile(kOther, EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE,
                    Compressed(1, Section(EFI_SECTION_FIRMWARE_VOLUME_IMAGE, volume)))});
}

template <typename T>
Bytes Patched(Bytes bytes, size_t offset, T value) {
  uefi::WriteAt(bytes, offset, value);
  return bytes;
}

/// Decoders for which the packed form is the plain one.
void InstallDecoders() {
  static EFI_DECOMPRESS_PROTOCOL standard{
      [](auto*, const void*, uint32_t size, uint32_t* output, uint32_t* scratch) {
        *output = size;
        *scratch = 16;
        return EFI_SUCCESS;
      },
      [](auto*, const void* source, uint32_t size, void* output, uint32_t, void*, uint32_t) {
        std::memcpy(output, source, size);
        return EFI_SUCCESS;
      }};
  static EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL guided{
      [](auto*, const void* section, void** output, size_t* size, uint32_t*) {
        const auto* bytes = static_cast<const uint8_t*>(section);
        *size = uefi::LoadLittleEndian({bytes, 3}) - 24;
        *output = (*uefi::PoolBuffer::CopyOf({bytes + 24, *size})).release();
        return EFI_SUCCESS;
      }};
  uefi::Publish(&standard);
  uefi::Publish(&guided, kOther);
}

Bytes DriverIn(ByteView image) {
  const auto found = FindFfsSection(image, platform::UpdateFlashDriverFileGuid, EFI_SECTION_PE32);
  return found ? uefi::ToBytes(found->data) : Bytes();
}

TEST(VolumeWalk, FindsTheDriverHoweverItIsPacked) {
  EXPECT_EQ(DriverIn(VolumeWithFlashDriver(Compressed(0, Pe32()))), Bytes()) << "no decoder yet";
  InstallDecoders();
  Bytes large_header = {0xFF, 0xFF, 0xFF, EFI_SECTION_PE32, 14, 0, 0, 0};
  uefi::Append(large_header, kDriver);
  Bytes second_volume(4096);
  uefi::Append(second_volume, FirmwareVolume({FirmwareFile(kOther, EFI_FV_FILETYPE_RAW, kLzma)}));
  uefi::Append(second_volume, VolumeWithFlashDriver(Pe32()));

  const std::pair<const char*, Bytes> cases[] = {
      {"plain", VolumeWithFlashDriver(Sections({Section(EFI_SECTION_RAW, Bytes(3)), Pe32()}))},
      {"large header", VolumeWithFlashDriver(large_header)},
      {"stored", VolumeWithFlashDriver(Compressed(0, Pe32()))},
      {"standard", VolumeWithFlashDriver(Compressed(1, Pe32()))},
      {"LZMA in GUID-defined", VolumeWithFlashDriver(Guided(kOther, Compressed(2, kLzma)))},
      {"behind unknown", VolumeWithFlashDriver(Sections({Guided(kUnknown, kLzma), Pe32()}))},
      {"behind damaged", VolumeWithFlashDriver(Sections({Compressed(2, Bytes(20, 7)), Pe32()}))},
      {"nested", Nested(Nested(VolumeWithFlashDriver(Compressed(2, kLzma))))},
      {"second volume", second_volume},
  };
  for (const auto& [name, image] : cases) EXPECT_EQ(DriverIn(image), kDriver) << name;
}

TEST(VolumeWalk, RefusesImpossibleSizesAndEndlessNesting) {
  InstallDecoders();
  const Bytes good = VolumeWithFlashDriver(Pe32());
  Bytes deep_volumes = good;
  Bytes deep_sections = Pe32();
  for (int level = 0; level <= kMaxNesting; ++level) {
    deep_volumes = Nested(deep_volumes);
    deep_sections = Compressed(0, deep_sections);
  }
  const auto claiming = [](uint32_t size) {
    return VolumeWithFlashDriver(Compressed(2, Patched(kLzma, 5, size)));
  };
  const std::pair<const char*, Bytes> cases[] = {
      {"empty volume", Patched(good, kVolumeLengthAt, uint64_t{0})},
      {"long volume", Patched(good, kVolumeLengthAt, ~uint64_t{0})},
      {"extended header", Patched(good, 52, uint16_t{0xFFF0})},
      {"empty file", Patched(good, kFileSizeAt, uint16_t{0})},
      {"long file", Patched(good, kFileSizeAt, uint16_t{0x7000})},
      {"raw file", Patched(good, kFileAt + 18, EFI_FV_FILETYPE_RAW)},
      {"empty section", Patched(good, kSectionAt, uint16_t{0})},
      {"long section", Patched(good, kSectionAt, uint16_t{11})},
      {"deep volumes", deep_volumes},
      {"deep sections", VolumeWithFlashDriver(deep_sections)},
      {"huge when unpacked", claiming(0xFFFFFFFF)},
      {"shorter than it claims", claiming(500)},
  };
  for (const auto& [name, image] : cases) EXPECT_EQ(DriverIn(image), Bytes()) << name;
}

TEST(VolumeWalk, WhicheverBufferOfTheStandardDecoderCannotBeHadTheSearchFails) {
  InstallDecoders();
  // Each of the three sections takes the room for its content and for the decoder's scratch.
  const Bytes image = Nested(Nested(VolumeWithFlashDriver(Compressed(1, Pe32()))));
  size_t failed = 0;
  for (size_t call = 1;; ++call) {
    sandbox::pool_fault.FailNth(call);
    const auto found = FindFfsSection(image, platform::UpdateFlashDriverFileGuid, EFI_SECTION_PE32);
    const bool struck = sandbox::pool_fault.struck();
    sandbox::pool_fault.Clear();
    if (!struck) {
      ASSERT_TRUE(found);
      EXPECT_EQ(uefi::ToBytes(found->data), kDriver);
      break;
    }
    EXPECT_EQ(found.status(), EFI_NOT_FOUND) << call;
    ++failed;
  }
  EXPECT_EQ(failed, 6u);
}

TEST(Capsule, LosesItsHeaderOnlyWhenThatStatesTheFilesSize) {
  const Bytes file = UpdateCapsule(kDriver);
  EXPECT_EQ(uefi::ToBytes(*FirmwareImageIn(file)), kDriver);
  EXPECT_EQ(FirmwareImageIn(ByteView(file).first(35))->size(), 35);
  const Bytes bare = Patched(uefi::ToBytes(ByteView(file).first(28)), 24, uint32_t{28});
  EXPECT_EQ(FirmwareImageIn(bare)->size(), 28);
  EXPECT_FALSE(FirmwareImageIn(Patched(file, 28, uint16_t{39})));
}

TEST(Capsule, TheFirstWholeOneThatTheFirmwareHoldsIsTaken) {
  const Bytes file = UpdateCapsule(kDriver);
  Bytes wrapped = uefi::ToBytes(uefi::BytesOf(EFI_CAPSULE_HEADER{kOther, 28}));
  uefi::Append(wrapped, file);
  const Bytes cut_off(file.begin(), file.end() - 1);
  const Bytes long_header = Patched(wrapped, 16, uint32_t{1000});
  const auto hob = [](const Bytes& capsule) {
    return EFI_HOB_UEFI_CAPSULE{{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(EFI_HOB_UEFI_CAPSULE)},
                                reinterpret_cast<uintptr_t>(capsule.data()),
                                capsule.size()};
  };
  struct {
    EFI_HOB_HANDOFF_INFO_TABLE handoff;
    EFI_HOB_UEFI_CAPSULE capsules[3];
    EFI_HOB_GENERIC_HEADER end;
  } list{{{EFI_HOB_TYPE_HANDOFF, sizeof(list.handoff)}},
         {hob(cut_off), hob(long_header), hob(wrapped)},
         {EFI_HOB_TYPE_END_OF_HOB_LIST}};
  gBS->InstallConfigurationTable(&HOB_LIST_GUID, &list);

  EXPECT_TRUE(FindFlashUpdateCapsule().empty());
  platform::kFwUpdCapGuid.WriteAs(kOther);
  EXPECT_EQ(uefi::ToBytes(FindFlashUpdateCapsule()), file);
}

TEST(FlashInterface, IsReplacedOnlyByADriverThatLoadsAndStarts) {
  StartEngine();
  const auto* resident = uefi::Locate<FlashUpdateProtocol>();
  ASSERT_NE(resident, nullptr);
  FakeFlashDriver driver;
  const Bytes program = driver.Program();
  const auto carrying = [](ByteView image) {
    return VolumeWithFlashDriver(Section(EFI_SECTION_PE32, image));
  };

  sandbox::image_policy = [&](ByteView loaded) {
    EXPECT_EQ(uefi::ToBytes(loaded), program);
    return EFI_ACCESS_DENIED;
  };
  EXPECT_EQ(CheckUpdateImage(carrying(program)), EFI_SECURITY_VIOLATION);
  sandbox::image_policy = nullptr;
  EXPECT_TRUE(EFI_ERROR(CheckUpdateImage(carrying(kDriver))));
  const Bytes failing = sandbox::MakeImage([](auto, auto*) { return EFI_DEVICE_ERROR; });
  EXPECT_EQ(CheckUpdateImage(carrying(failing)), EFI_DEVICE_ERROR);
  EXPECT_EQ(uefi::Locate<FlashUpdateProtocol>(), resident);

  const Bytes file = driver.UpdateFile();
  EXPECT_EQ(CheckUpdateImage(file), EFI_SUCCESS);
  EXPECT_TRUE(driver.IsInstalled());
  EXPECT_EQ(uefi::HandlesWith<FlashUpdateProtocol>().size(), 1);
  EXPECT_EQ(ValidateUpdateImage(ByteView(file).first(file.size() - 1)), EFI_UNSUPPORTED);
  EXPECT_EQ(driver.validated_file, nullptr);
  EXPECT_EQ(ValidateUpdateImage(file), EFI_SUCCESS);
  EXPECT_EQ(driver.validated_file, file.data());
  EXPECT_EQ(driver.options, 0x40101);

  static std::vector<uint32_t> reported;
  driver.steps = {3, 9, 0};
  const FlashObserver observer{[] {}, [](uint32_t done, uint32_t) { reported.push_back(done); }};
  EXPECT_EQ(FlashUpdateImage(file, observer).status, EFI_SUCCESS);
  EXPECT_EQ(reported, (std::vector<uint32_t>{1, 4}));
}

}  // namespace
}  // namespace update
