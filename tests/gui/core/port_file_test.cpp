#include "gui/core/picture/port_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "generated/builtin_files.h"
#include "generated/firmware_files.h"
#include "gui/core/picture/packed_file.h"
#include "gui/core/text/font_table.h"
#include "sandbox/drive.h"

namespace gui {
namespace {

constexpr size_t kFileSize = 20;

/// Bytes 0, 1, 2 and so on.
std::vector<uint8_t> Counting(size_t size) {
  std::vector<uint8_t> bytes(size);
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  return bytes;
}

/// The font as the firmware files hold it, which the driver keeps packed as its built-in font.
std::span<const uint8_t> InterfaceFont() {
  for (const auto& file : resources::FirmwareFiles()) {
    if (file.guid == kGuiFontFiles[0]) return file.data;
  }
  return {};
}

TEST(PortFile, NamesTheBuiltInFilesExactlyAndTheVolumesByScheme) {
  // The stick holds a file with the same name as the built-in font, and the size of 20 tells the
  // two apart.
  sandbox::Drive::AddUsbStick().Put(u"\\DroidSans.ttf", Counting(kFileSize));
  const struct {
    std::string_view name;
    std::optional<PortFile::Kind> kind;
    size_t size;
  } cases[] = {
      {"DroidSans.ttf", PortFile::Kind::Memory, InterfaceFont().size()},
      {"droidsans.ttf", std::nullopt, 0},
      {"FILE://DroidSans.ttf", PortFile::Kind::Volume, kFileSize},
      {"file:/DroidSans.ttf", std::nullopt, 0},
      {"file://", std::nullopt, 0},
      {"", std::nullopt, 0},
  };
  for (const auto& [name, kind, size] : cases) {
    const PortFileRef file(PortFileOpenRead(name));
    // The optional kind doubles as the expected outcome: no value means that the name must not
    // open.
    ASSERT_EQ(file != nullptr, kind.has_value()) << name;
    if (!file) continue;
    EXPECT_EQ(file->kind, *kind) << name;
    EXPECT_EQ(file->size, size) << name;
    EXPECT_EQ(file->open_flags, PortFile::kRead);
    EXPECT_EQ(file->data != nullptr, *kind == PortFile::Kind::Memory);
  }
}

TEST(PortFile, UnpacksABuiltInFileOnceAndKeepsIt) {
  const uefi::Result<uefi::PoolBuffer> font = ReadPortFile("DroidSans.ttf");
  ASSERT_TRUE(font);
  const std::span<const uint8_t> expected = InterfaceFont();
  ASSERT_FALSE(expected.empty());
  EXPECT_TRUE(std::ranges::equal(font->bytes(), expected));

  const PortFileRef first(PortFileOpenRead("DroidSans.ttf"));
  const PortFileRef second(PortFileOpenRead("DroidSans.ttf"));
  ASSERT_TRUE(first && second);
  // Both files point at the same bytes, so the second opening did not unpack the font again.
  EXPECT_EQ(first->data, second->data);
}

TEST(PackedFile, RefusesWhatIsCutShortUnknownOrTooLarge) {
  const auto builtin = resources::BuiltinFileTable();
  const auto font = std::ranges::find(builtin, "DroidSans.ttf", &resources::BuiltinFile::name);
  ASSERT_NE(font, builtin.end());
  const uefi::ByteView packed = font->data;
  const size_t size = InterfaceFont().size();
  // The untouched data unpacks with a limit of exactly its size, so each refusal below comes from
  // the one thing changed there.
  ASSERT_TRUE(UnpackFile(packed, size));

  std::vector<uint8_t> unknown_properties(packed.begin(), packed.end());
  unknown_properties[0] = 0xFF;
  const struct {
    const char* what;
    uefi::ByteView packed;
    size_t largest;
  } cases[] = {
      {"header only", packed.first(13), size},
      {"cut short", packed.first(packed.size() / 2), size},
      {"unknown properties", unknown_properties, size},
      {"too large", packed, size - 1},
  };
  for (const auto& [what, bytes, largest] : cases) {
    const auto unpacked = UnpackFile(bytes, largest);
    EXPECT_FALSE(unpacked) << what;
    EXPECT_EQ(unpacked.status(), EFI_VOLUME_CORRUPTED) << what;
  }
}

TEST(PortFile, ReadsAllOrNothingAndSeeksWithinTheFile) {
  sandbox::Drive::AddUsbStick().Put(u"\\counting.bin", Counting(kFileSize));
  const PortFileRef volume(PortFileOpenRead("file://counting.bin"));
  const PortFileRef memory(PortFileOpenRead("DroidSans.ttf"));
  ASSERT_TRUE(volume && memory);

  constexpr auto kEnd = SeekFrom::End;
  constexpr auto kStart = SeekFrom::Start;
  constexpr auto kCurrent = SeekFrom::Current;
  // The rows run in order on two open files, so each starts at the position the previous one left.
  // On the volume: seek to 4 and read 3 to reach 7, go 8 on to 15, read 2 to reach 17, go back 2
  // to 15. Ten bytes are then refused with 5 left, and the next row reads those 5 from 15.
  const struct {
    PortFile* file;
    int64_t offset;
    SeekFrom whence;
    EFI_STATUS seek;
    size_t count;
    size_t read;
    uint8_t first;  // Of the bytes read from the volume.
  } cases[] = {
      {volume.get(), 4, kStart, EFI_SUCCESS, 3, 3, 4},
      {volume.get(), 8, kCurrent, EFI_SUCCESS, 2, 2, 15},
      {volume.get(), -2, kCurrent, EFI_SUCCESS, 10, 0, 0},  // 5 bytes before the end.
      {volume.get(), 0, kCurrent, EFI_SUCCESS, 5, 5, 15},   // The failed read moved nothing.
      {volume.get(), 0, kEnd, EFI_SUCCESS, 1, 0, 0},
      {volume.get(), -1, kEnd, EFI_UNSUPPORTED, 0, 0, 0},
      {volume.get(), 21, kStart, EFI_NOT_FOUND, 0, 0, 0},
      {volume.get(), -30, kCurrent, EFI_NOT_FOUND, 0, 0, 0},
      {volume.get(), 0, SeekFrom{3}, EFI_NOT_FOUND, 0, 0, 0},
      {volume.get(), 0, kStart, EFI_SUCCESS, 20, 20, 0},
      {memory.get(), 5, kEnd, EFI_SUCCESS, 1, 0, 0},  // The offset counts for nothing.
      {memory.get(), -10, kCurrent, EFI_SUCCESS, 10, 10, 0},
      {memory.get(), 1, kCurrent, EFI_INVALID_PARAMETER, 0, 0, 0},
      {memory.get(), -1, kStart, EFI_INVALID_PARAMETER, 0, 0, 0},
      {memory.get(), 0, SeekFrom{3}, EFI_INVALID_PARAMETER, 0, 0, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& [file, offset, whence, seek, count, read, first] = cases[i];
    EXPECT_EQ(PortFileSeek(file, offset, whence), seek) << i;
    // The filler shows whether a read that returns 0 has left the buffer untouched.
    std::vector<uint8_t> buffer(count, 0xEE);
    EXPECT_EQ(PortFileRead(file, buffer.data(), count), read) << i;
    if (read == 0) {
      EXPECT_EQ(buffer, std::vector<uint8_t>(count, 0xEE)) << i;
    } else if (file == volume.get()) {
      EXPECT_EQ(buffer[0], first) << i;
    }
  }
  // The refused seeks have not moved the memory file from its end.
  EXPECT_EQ(memory->position, memory->size);
}

TEST(PortFile, DeviceNamesPickAVolumeByItsNumber) {
  // Eleven sticks are needed for a number of two digits. The size is the port plus 1, so fs10 must
  // give 11 and not the 2 of fs1.
  for (uint8_t port = 0; port < 11; ++port) {
    sandbox::Drive::AddUsbStick(port).Put(u"\\n.bin", Counting(port + 1));
  }
  const struct {
    std::string_view name;
    // No value means that the path must be refused: an unknown volume, a missing file, no colon,
    // no number, or no file name.
    std::optional<uint64_t> size;
  } cases[] = {
      {"fs0:\\n.bin", 1},   {"fs10:\\n.bin", 11}, {"FS3:\\n.bin", 4}, {"vol2:n.bin", 3},
      {"fs11:\\n.bin", {}}, {"fs1:\\m.bin", {}},  {"fs1\\n.bin", {}}, {"fs:\\n.bin", {}},
      {"fs1:", {}},         {"fs1:\\", {}},       {"", {}},
  };
  for (const auto& [name, size] : cases) {
    DeviceStream* stream = OpenDevicePath(name, EFI_FILE_MODE_READ);
    EXPECT_EQ(stream != nullptr, size.has_value()) << name;
    if (!stream) continue;
    EXPECT_EQ(stream->kind, DeviceStream::kVolumeFile);
    EXPECT_EQ(DeviceStreamGetSize(stream), *size) << name;
    EXPECT_EQ(DeviceStreamClose(stream), EFI_SUCCESS);
  }

  // A named volume is asked first, then every other one.
  const PortFileRef named(PortFileOpenRead("file://fs7:\\n.bin"));
  ASSERT_TRUE(named);
  EXPECT_EQ(named->size, 8u);
  sandbox::Drive::AddUsbStick(11).Put(u"\\only.bin", Counting(3));
  // Volume 7 has no such file, so the stick added last answers with its 3 bytes.
  const PortFileRef elsewhere(PortFileOpenRead("file://fs7:\\only.bin"));
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(elsewhere->size, 3u);
  EXPECT_FALSE(PortFileRef(PortFileOpenRead("file://fs7:\\")));
}

TEST(PortFile, StreamsWithoutTheirGuardWordsAreRefused) {
  sandbox::Drive::AddUsbStick().Put(u"\\n.bin", Counting(kFileSize));
  DeviceStream* stream = OpenDevicePath("fs0:\\n.bin", EFI_FILE_MODE_READ);
  ASSERT_TRUE(stream);
  // One byte more than the file holds, so that the first read can ask for too much.
  uint8_t buffer[kFileSize + 1];
  size_t count = sizeof(buffer);
  EXPECT_EQ(DeviceStreamRead(stream, buffer, &count), EFI_END_OF_FILE);
  // The count is both input and output, so it is set again before each read. This read gets all 20
  // bytes, which shows that the refused one did not move the position.
  count = kFileSize;
  EXPECT_EQ(DeviceStreamRead(stream, buffer, &count), EFI_SUCCESS);
  EXPECT_EQ(count, kFileSize);
  EXPECT_EQ(stream->position, kFileSize);

  // Each guard is cleared alone, so either one must be enough to refuse every call.
  for (uint32_t DeviceStream::*guard : {&DeviceStream::head_guard, &DeviceStream::tail_guard}) {
    const uint32_t kept = std::exchange(stream->*guard, 0);
    count = 1;
    EXPECT_EQ(DeviceStreamRead(stream, buffer, &count), EFI_INVALID_PARAMETER);
    EXPECT_EQ(DeviceStreamSeek(stream, 0, SeekFrom::Start), EFI_INVALID_PARAMETER);
    EXPECT_EQ(DeviceStreamGetSize(stream), 0u);
    // The refused close leaves the stream open, which is why it can be used again once the guard
    // is back.
    EXPECT_EQ(DeviceStreamClose(stream), EFI_INVALID_PARAMETER);
    // Restored before the next round, so that only one guard is wrong at a time.
    stream->*guard = kept;
  }
  EXPECT_EQ(DeviceStreamSeek(stream, 0, SeekFrom::Start), EFI_SUCCESS);
  EXPECT_EQ(stream->position, 0u);
  EXPECT_EQ(DeviceStreamClose(stream), EFI_SUCCESS);
}

}  // namespace
}  // namespace gui
