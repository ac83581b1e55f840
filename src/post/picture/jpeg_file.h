#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace post {

/// A canonical Huffman code, as a DHT segment gives it.
struct HuffmanTable {
  static constexpr size_t kLongestCode = 16;

  std::span<const uint8_t> counts;  ///< The number of codes of each length from 1 to 16.
  std::span<const uint8_t> values;  ///< The value of each code, in code order.
  /// The first code of each length and the index of its value, by `BuildHuffmanCodes`.
  std::array<uint32_t, kLongestCode> first_codes = {};
  std::array<uint16_t, kLongestCode> first_values = {};
};

/// Numbers the codes of each length in order, starting at 0 and doubling after each length.
void BuildHuffmanCodes(HuffmanTable& table);

/// The tables with which the blocks of one kind of component are coded.
struct JpegTables {
  static constexpr size_t kBlockSize = 64;

  std::span<const uint8_t> quantisation;  ///< In zig-zag order.
  HuffmanTable dc;
  HuffmanTable ac;
};

/// The parts of a baseline, three-component JPEG file. Every span lies inside the file.
struct JpegFile {
  uint16_t width = 0;
  uint16_t height = 0;
  bool subsampled = false;  ///< 4:2:0 rather than 4:4:4.
  bool has_jfif_segment = false;
  std::optional<uint16_t> restart_interval;  ///< In MCUs.
  JpegTables luma;
  JpegTables chroma;
  std::span<const uint8_t> scan;  ///< From the entropy-coded data to the end of the file.
};

/// What to do about a marker that no baseline picture needs. Skipping also passes over bytes that
/// stand between two segments.
enum class ForeignMarkers { Refuse, Skip };

/// Walks the segments up to the scan. Nothing for a file that is damaged or of another kind.
std::optional<JpegFile> ParseJpegMarkers(std::span<const uint8_t> file, ForeignMarkers foreign);

}  // namespace post
