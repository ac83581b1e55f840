#include "update/net/http/zip.h"

#define ZLIB_CONST
#include <zlib.h>

#include "uefi/byte_reader.h"
#include "uefi/status_code.h"
#include "update/net/http/http_message.h"
#include "update/net/http/plain_text.h"

namespace net {
namespace {

#pragma pack(push, 1)
/// The name, the extra field and the data follow.
struct LocalFileHeader {
  uint32_t signature;
  uint16_t version;
  uint16_t flags;
  uint16_t method;
  uint32_t modified;
  uint32_t crc;
  uint32_t compressed_size;
  uint32_t size;
  uint16_t name_length;
  uint16_t extra_length;
};
#pragma pack(pop)
static_assert(sizeof(LocalFileHeader) == 30);

/// Deflate cannot pack any tighter.
constexpr size_t kMaxRatio = 1032;

constexpr uefi::Error kDamaged{EFI_CRC_ERROR};

std::optional<std::u16string> FileNameOf(std::string_view path) {
  const std::string_view name = path.substr(path.find_last_of("\\/:") + 1);
  const bool only_dots = name.find_first_not_of(". ") == name.npos;
  if (only_dots || name.size() > UnzippedFile::kMaxNameLength || HasControlCharacter(name)) {
    return std::nullopt;
  }
  return uefi::Widen(name);
}

/// Gives the number of bytes that came out. The checksum decides whether they are right.
size_t Inflate(uefi::ByteView compressed, uefi::MutableByteView output) {
  z_stream stream{};
  stream.next_in = compressed.data();
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = output.data();
  stream.avail_out = static_cast<uInt>(output.size());
  constexpr int kRawDeflate = -MAX_WBITS;
  if (inflateInit2(&stream, kRawDeflate) != Z_OK) return 0;
  inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  return output.size() - stream.avail_out;
}

}  // namespace

uefi::Result<UnzippedFile> UnzipRom(uefi::ByteView archive) {
  uefi::Trace("Unzip ROM ");
  uefi::ByteReader reader(archive);
  const auto header = reader.Read<LocalFileHeader>();
  const auto name = FileNameOf(AsText(reader.Take(header.name_length)));
  reader.Skip(header.extra_length);
  const uefi::ByteView compressed = reader.Take(header.compressed_size);
  const size_t size_limit = std::min(kMaxFileSize, compressed.size() * kMaxRatio);
  if (!reader.ok() || !name || header.size == 0 || header.size > size_limit) return kDamaged;

  auto content = uefi::PoolBuffer::AllocateToOverwrite(header.size);
  if (!content) return content.error();
  content->Truncate(Inflate(compressed, content->bytes()));
  const auto crc = static_cast<uint32_t>(crc32_z(0, content->data(), content->size()));
  if (content->empty() || crc != header.crc) {
    uefi::Trace("Check CRC32 error: %x != %x", uint32_t{header.crc}, crc);
    return kDamaged;
  }
  uefi::Trace("Check CRC32 ok!!");
  return UnzippedFile{*name, *std::move(content)};
}

}  // namespace net
