#include "post/picture/jpeg_file.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "uefi/byte_reader.h"

namespace post {
namespace {

using uefi::ByteReader;
using uefi::ByteView;

constexpr uint8_t kMarkerPrefix = 0xFF;
constexpr uint8_t kComponents = 3;

enum Marker : uint8_t {
  kBaselineFrame = 0xC0,
  kHuffmanTables = 0xC4,
  kFirstRestart = 0xD0,
  kLastRestart = 0xD7,
  kStartOfImage = 0xD8,
  kEndOfImage = 0xD9,
  kStartOfScan = 0xDA,
  kQuantisationTables = 0xDB,
  kRestartInterval = 0xDD,
  kFirstApplication = 0xE0,
  kComment = 0xFE,
};

/// The bodies of the segments that can only be read once all have been seen.
struct Segments {
  ByteView frame;
  std::vector<ByteView> quantisation;
  std::vector<ByteView> huffman;
};

bool IsHarmless(uint8_t marker) {
  return (marker >= kFirstApplication && marker <= kComment) ||
         (marker >= kFirstRestart && marker <= kLastRestart);
}

bool IsJfif(ByteView body) {
  constexpr uint8_t kName[] = {'J', 'F', 'I', 'F', 0};
  return body.size() >= sizeof(kName) && std::equal(kName, std::end(kName), body.begin());
}

ByteView TakeSegmentBody(ByteReader& reader) {
  const uint16_t length = reader.BigU16();
  if (length < sizeof(length)) reader.Fail();
  return reader.ok() ? reader.Take(length - sizeof(length)) : ByteView();
}

bool ReadFrame(ByteView body, JpegFile& jpeg) {
  constexpr uint8_t kPrecision = 8;
  constexpr uint8_t kOneBlock = 0x11;
  constexpr uint8_t kFourBlocks = 0x22;
  struct Component {
    uint8_t id, sampling, table;
  };

  ByteReader reader(body);
  const uint8_t precision = reader.U8();
  jpeg.height = reader.BigU16();
  jpeg.width = reader.BigU16();
  const uint8_t count = reader.U8();
  const auto [y, cb, cr] = reader.Read<std::array<Component, kComponents>>();
  jpeg.subsampled = y.sampling == kFourBlocks;
  return reader.ok() && precision == kPrecision && count == kComponents &&
         (jpeg.subsampled || y.sampling == kOneBlock) && cb.sampling == kOneBlock &&
         cr.sampling == kOneBlock;
}

void ReadQuantisationTable(ByteReader& reader, JpegFile& jpeg) {
  const uint8_t id = reader.U8();
  const ByteView table = reader.Take(JpegTables::kBlockSize);
  if (id <= 1) (id == 0 ? jpeg.luma : jpeg.chroma).quantisation = table;
}

void ReadHuffmanTable(ByteReader& reader, JpegFile& jpeg) {
  constexpr uint8_t kAcClass = 0x10;

  const uint8_t id = reader.U8();
  const ByteView counts = reader.Take(HuffmanTable::kLongestCode);
  const ByteView values = reader.Take(std::accumulate(counts.begin(), counts.end(), size_t{0}));
  if (!reader.ok() || (id & ~kAcClass) > 1) return;
  JpegTables& tables = id & 1 ? jpeg.chroma : jpeg.luma;
  HuffmanTable& table = id & kAcClass ? tables.ac : tables.dc;
  table = {counts, values};
  BuildHuffmanCodes(table);
}

/// The `count` tables of a kind come all in one segment, or each in its own.
void ReadTables(std::span<const ByteView> bodies, size_t count,
                void (*read)(ByteReader&, JpegFile&), JpegFile& jpeg) {
  if (bodies.size() != 1 && bodies.size() != count) return;
  for (const ByteView body : bodies) {
    ByteReader reader(body);
    for (size_t i = 0; i < count / bodies.size(); ++i) read(reader, jpeg);
  }
}

bool LoadJpegTables(const Segments& segments, JpegFile& jpeg) {
  ReadTables(segments.quantisation, 2, ReadQuantisationTable, jpeg);
  ReadTables(segments.huffman, 4, ReadHuffmanTable, jpeg);
  const auto complete = [](const JpegTables& tables) {
    return !tables.quantisation.empty() && !tables.dc.counts.empty() && !tables.ac.counts.empty();
  };
  return complete(jpeg.luma) && complete(jpeg.chroma);
}

}  // namespace

void BuildHuffmanCodes(HuffmanTable& table) {
  uint32_t code = 0;
  uint16_t value = 0;
  for (size_t length = 0; length < table.counts.size(); ++length) {
    table.first_codes[length] = code;
    table.first_values[length] = value;
    code = (code + table.counts[length]) * 2;
    value = static_cast<uint16_t>(value + table.counts[length]);
  }
}

std::optional<JpegFile> ParseJpegMarkers(std::span<const uint8_t> file, ForeignMarkers foreign) {
  ByteReader reader(file);
  if (reader.U8() != kMarkerPrefix || reader.U8() != kStartOfImage) return std::nullopt;

  JpegFile jpeg;
  Segments segments;
  const bool skips = foreign == ForeignMarkers::Skip;
  while (!reader.AtEnd()) {
    if (reader.U8() != kMarkerPrefix) {
      // Junk between two segments is passed over up to the next marker.
      if (skips) continue;
      return std::nullopt;
    }
    uint8_t marker = reader.U8();
    while (marker == kMarkerPrefix && skips) marker = reader.U8();
    if (marker == 0 && skips) continue;  // A stuffed 0xFF of the junk.
    if (marker == kStartOfImage) continue;
    if (marker == kEndOfImage) break;

    const ByteView body = TakeSegmentBody(reader);
    switch (marker) {
      case kBaselineFrame: segments.frame = body; break;
      case kQuantisationTables: segments.quantisation.push_back(body); break;
      case kHuffmanTables: segments.huffman.push_back(body); break;
      case kRestartInterval: jpeg.restart_interval = ByteReader(body).BigU16(); break;
      case kFirstApplication: jpeg.has_jfif_segment |= IsJfif(body); break;
      case kStartOfScan:
        jpeg.scan = reader.Rest();
        if (ByteReader(body).U8() != kComponents) return std::nullopt;
        if (!ReadFrame(segments.frame, jpeg) || !LoadJpegTables(segments, jpeg))
          return std::nullopt;
        return jpeg;
      default:
        if (foreign == ForeignMarkers::Refuse && !IsHarmless(marker)) return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace post
