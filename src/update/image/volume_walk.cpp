#include "update/image/volume_walk.h"

#include <optional>

#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/protocol/guided_section_extraction.h"
#include "update/image/unpack.h"

namespace update {
namespace {

using uefi::AlignUp;
using uefi::ByteReader;
using uefi::ByteView;
using uefi::PoolBuffer;

constexpr size_t kVolumeAlignment = 4096;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionAlignment = 4;

struct VolumeHeader {
  static constexpr uint32_t kSignature = 0x4856465F;  // "_FVH"

  uint8_t zero_vector[16];
  EFI_GUID file_system;
  uint64_t length;
  uint32_t signature;
  uint32_t attributes;
  uint16_t header_length;
  uint16_t checksum;
  uint16_t extended_header_offset;
  uint8_t reserved;
  uint8_t revision;
};
static_assert(sizeof(VolumeHeader) == 56);

struct ExtendedVolumeHeader {
  EFI_GUID name;
  uint32_t size;
};

struct FileHeader {
  /// In `attributes`: the size is the 64-bit number behind this header.
  static constexpr uint8_t kLargeFile = 0x01;
  /// As `state`: no file has been written here.
  static constexpr uint8_t kFreeSpace = 0xFF;

  EFI_GUID name;
  uint16_t checksums;
  EFI_FV_FILETYPE type;
  uint8_t attributes;
  uint8_t size[3];
  uint8_t state;
};
static_assert(sizeof(FileHeader) == 24);

struct GuidedSectionHeader {
  EFI_GUID definition;
  uint16_t data_offset;  ///< From the start of the section.
  uint16_t attributes;
};

/// Any other value stands for LZMA.
enum class Compression : uint8_t { None = 0, Standard = 1 };

struct File {
  FileHeader header;
  size_t size;
  ByteView data;
};

struct Section {
  EFI_SECTION_TYPE type;
  ByteView whole;
  ByteView data;
};

std::optional<size_t> FirstFileOffset(ByteView volume, const VolumeHeader& header) {
  if (header.extended_header_offset == 0) return AlignUp(header.header_length, kFileAlignment);
  const auto extended = uefi::ReadAt<ExtendedVolumeHeader>(volume, header.extended_header_offset);
  if (!extended) return std::nullopt;
  return AlignUp(size_t{header.extended_header_offset} + extended->size, kFileAlignment);
}

bool FilesEndAt(ByteView volume, size_t offset) {
  const auto header = uefi::ReadAt<FileHeader>(volume, offset);
  return !header || header->state == FileHeader::kFreeSpace;
}

/// The file at the start of `bytes`, unless its size is impossible.
std::optional<File> ParseFile(ByteView bytes) {
  ByteReader reader(bytes);
  const auto header = reader.Read<FileHeader>();
  const uint64_t size = header.attributes & FileHeader::kLargeFile
                            ? reader.U64()
                            : uefi::LoadLittleEndian(header.size);
  if (!reader.ok() || size < reader.position() || size > bytes.size()) return std::nullopt;
  return File{header, size, bytes.first(size).subspan(reader.position())};
}

/// The section at `offset`, unless the sections have ended or its size is impossible.
std::optional<Section> ParseSection(ByteView sections, size_t offset) {
  constexpr uint32_t kSizeFollows = 0xFFFFFF;
  constexpr EFI_SECTION_TYPE kErased = 0xFF;
  if (offset > sections.size()) return std::nullopt;
  const ByteView bytes = sections.subspan(offset);
  ByteReader reader(bytes);
  uint32_t size = reader.U24();
  const EFI_SECTION_TYPE type = reader.U8();
  if (size == kSizeFollows) {
    if (type == kErased) return std::nullopt;
    size = reader.U32();
  }
  if (!reader.ok() || size < reader.position() || size > bytes.size()) return std::nullopt;
  return Section{type, bytes.first(size), bytes.first(size).subspan(reader.position())};
}

/// Keeps `source` alive with what was found in it, unless that was unpacked once more.
std::optional<FoundSection> KeptWith(std::optional<FoundSection> found, PoolBuffer source) {
  if (found && found->storage.empty()) found->storage = std::move(source);
  return found;
}

/// One search through an image.
class VolumeWalk {
 public:
  VolumeWalk(const EFI_GUID& file, EFI_SECTION_TYPE type) : file_(file), type_(type) {}

  /// The wanted section of the first file that has the wanted name.
  std::optional<FoundSection> FindFfsFile(ByteView image, int depth);

 private:
  std::optional<FoundSection> SearchFile(const File& file, int depth);
  std::optional<FoundSection> FindSection(ByteView sections, EFI_SECTION_TYPE type, int depth);
  std::optional<FoundSection> ExtractCompressedSection(const Section& section,
                                                       EFI_SECTION_TYPE type, int depth);
  std::optional<PoolBuffer> ExtractGuidedSection(const Section& section);

  const EFI_GUID file_;
  const EFI_SECTION_TYPE type_;
  UnpackBudget budget_;
  /// The file has been met. That ends the search, whether or not it has the section.
  bool file_met_ = false;
};

std::optional<FoundSection> VolumeWalk::FindFfsFile(ByteView image, int depth) {
  size_t offset = 0;
  while (const auto header = uefi::ReadAt<VolumeHeader>(image, offset)) {
    if (header->signature != VolumeHeader::kSignature) {
      offset += kVolumeAlignment;
      continue;
    }
    const auto volume = uefi::Slice(image, offset, header->length);
    if (!volume || volume->size() < sizeof(VolumeHeader)) break;
    const std::optional<size_t> first_file = FirstFileOffset(*volume, *header);
    if (!first_file) break;

    size_t position = *first_file;
    while (!FilesEndAt(*volume, position)) {
      const std::optional<File> file = ParseFile(volume->subspan(position));
      if (!file) return std::nullopt;
      std::optional<FoundSection> found = SearchFile(*file, depth);
      if (file_met_) return found;
      position += AlignUp(file->size, kFileAlignment);
    }
    offset += volume->size();
  }
  return std::nullopt;
}

std::optional<FoundSection> VolumeWalk::SearchFile(const File& file, int depth) {
  const EFI_FV_FILETYPE kind = file.header.type;
  if (file.header.name == file_) {
    file_met_ = true;
    if (kind == EFI_FV_FILETYPE_RAW || kind == EFI_FV_FILETYPE_FFS_PAD) return std::nullopt;
    return FindSection(file.data, type_, depth);
  }
  if (kind != EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE) return std::nullopt;
  std::optional<FoundSection> nested =
      FindSection(file.data, EFI_SECTION_FIRMWARE_VOLUME_IMAGE, depth);
  if (!nested) return std::nullopt;
  return KeptWith(FindFfsFile(nested->data, depth + 1), std::move(nested->storage));
}

std::optional<FoundSection> VolumeWalk::FindSection(ByteView sections, EFI_SECTION_TYPE type,
                                                    int depth) {
  if (depth > kMaxNesting) return std::nullopt;
  size_t offset = 0;
  while (const std::optional<Section> section = ParseSection(sections, offset)) {
    if (section->type == type) return FoundSection{section->data};
    if (section->type == EFI_SECTION_GUID_DEFINED) {
      if (std::optional<PoolBuffer> content = ExtractGuidedSection(*section)) {
        std::optional<FoundSection> found = FindSection(*content, type, depth + 1);
        return KeptWith(std::move(found), std::move(*content));
      }
    } else if (section->type == EFI_SECTION_COMPRESSION) {
      if (auto found = ExtractCompressedSection(*section, type, depth)) return found;
    }
    offset += AlignUp(section->whole.size(), kSectionAlignment);
  }
  return std::nullopt;
}

std::optional<FoundSection> VolumeWalk::ExtractCompressedSection(const Section& section,
                                                                 EFI_SECTION_TYPE type, int depth) {
  auto* decoder = uefi::Locate<EFI_DECOMPRESS_PROTOCOL>();
  ByteReader reader(section.data);
  reader.Skip(sizeof(uint32_t));  // The unpacked length, which the packed data states itself.
  const auto compression = reader.Read<Compression>();
  if (!decoder || !reader.ok()) return std::nullopt;
  if (compression == Compression::None) return FindSection(reader.Rest(), type, depth + 1);

  uefi::Result<PoolBuffer> content = compression == Compression::Standard
                                         ? StandardDecompress(*decoder, reader.Rest(), budget_)
                                         : LzmaDecompress(reader.Rest(), budget_);
  if (!content) return std::nullopt;
  std::optional<FoundSection> found = FindSection(*content, type, depth + 1);
  return KeptWith(std::move(found), std::move(*content));
}

std::optional<PoolBuffer> VolumeWalk::ExtractGuidedSection(const Section& section) {
  // The extractor gets no length and believes the header.
  const auto header = uefi::ReadAt<GuidedSectionHeader>(section.data);
  if (!header || header->data_offset > section.whole.size()) return std::nullopt;
  auto* extractor = uefi::Locate<EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL>(header->definition);
  if (!extractor || budget_.IsUsedUp()) return std::nullopt;

  void* output = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  if (EFI_ERROR(extractor->ExtractSection(extractor, section.whole.data(), &output, &size,
                                          &authentication)))
    return std::nullopt;
  PoolBuffer content(output, size);
  if (budget_.Spend(size)) return content;
  // The size is known only once the work is done, so there must be no next time.
  budget_.UseUp();
  return std::nullopt;
}

}  // namespace

uefi::Result<FoundSection> FindFfsSection(ByteView image, const EFI_GUID& file,
                                          EFI_SECTION_TYPE type) {
  std::optional<FoundSection> found = VolumeWalk(file, type).FindFfsFile(image, 0);
  if (!found) return uefi::Error{EFI_NOT_FOUND};
  return std::move(*found);
}

}  // namespace update
