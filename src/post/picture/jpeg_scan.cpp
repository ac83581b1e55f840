#include "post/picture/jpeg_scan.h"

#include <algorithm>

namespace post {
namespace {

constexpr uint32_t kBlockSide = 8;
using Pixel = Picture::Pixel;
using Block = std::array<int16_t, JpegTables::kBlockSize>;

/// The natural position of each zig-zag position.
constexpr auto kZigZag = [] {
  std::array<uint8_t, JpegTables::kBlockSize> order{};
  size_t next = 0;
  for (uint32_t diagonal = 0; diagonal < 2 * kBlockSide - 1; ++diagonal) {
    for (uint32_t step = 0; step <= diagonal; ++step) {
      const uint32_t row = diagonal % 2 ? step : diagonal - step;
      const uint32_t column = diagonal - row;
      if (row < kBlockSide && column < kBlockSide) order[next++] = row * kBlockSide + column;
    }
  }
  return order;
}();

/// The bits of the entropy-coded data. Past the end it gives zeros and remembers the overrun.
class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> data) : data_(data) {}

  bool Overrun() const { return overrun_; }

  uint32_t ReadJpegBit() {
    if (bits_left_ == 0) {
      byte_ = NextDataByte();
      bits_left_ = 8;
    }
    return (byte_ >> --bits_left_) & 1;
  }

  /// The signed number that the next `size` bits stand for.
  int32_t ReadAmplitude(uint32_t size) {
    int32_t bits = 0;
    for (uint32_t i = 0; i < size; ++i) bits = bits * 2 + static_cast<int32_t>(ReadJpegBit());
    const bool negative = size > 0 && bits < (1 << (size - 1));
    return negative ? bits - ((1 << size) - 1) : bits;
  }

  /// Starts afresh behind a restart marker, if one comes next.
  bool SkipRestartMarker() {
    if (data_.size() < 2 || data_[0] != kMarker) return false;
    if (data_[1] < kFirstRestart || data_[1] > kLastRestart) return false;
    data_ = data_.subspan(2);
    bits_left_ = 0;
    return true;
  }

 private:
  static constexpr uint8_t kMarker = 0xFF;
  static constexpr uint8_t kFirstRestart = 0xD0;
  static constexpr uint8_t kLastRestart = 0xD7;

  uint8_t NextByte() {
    overrun_ |= data_.empty();
    if (overrun_) return 0;
    const uint8_t byte = data_.front();
    data_ = data_.subspan(1);
    return byte;
  }

  uint8_t NextDataByte() {
    const uint8_t byte = NextByte();
    if (byte != kMarker) return byte;
    const bool stuffed = NextByte() == 0;
    return stuffed ? kMarker : NextByte();
  }

  std::span<const uint8_t> data_;
  uint8_t byte_ = 0;
  uint32_t bits_left_ = 0;
  bool overrun_ = false;
};

std::optional<uint8_t> DecodeHuffmanValue(BitReader& bits, const HuffmanTable& table) {
  uint32_t code = 0;
  for (size_t length = 0; length < table.counts.size(); ++length) {
    code = code * 2 + bits.ReadJpegBit();
    const uint32_t index = code - table.first_codes[length];
    if (index < table.counts[length]) return table.values[table.first_values[length] + index];
  }
  return std::nullopt;
}

// Fixed point with 14 fraction bits.
constexpr int kFractionBits = 14;

/// Rounds to the nearest whole number: truncating every product of the inverse DCT biases each
/// pixel downwards by several levels. Wraps like 32-bit hardware, which only damaged data can make
/// it do.
int32_t Times(int32_t value, uint32_t factor) {
  constexpr uint32_t kHalf = 1u << (kFractionBits - 1);
  return static_cast<int32_t>(static_cast<uint32_t>(value) * factor + kHalf) >> kFractionBits;
}

/// The inverse DCT of the eight values at `first`, `stride` apart, in place.
void JpegIdct8(Block& block, size_t first, size_t stride) {
  constexpr uint32_t kHalfRoot2 = 11585;
  // 1 / (2 cos(n pi / 16))
  constexpr uint32_t kSecant1 = 8352, kSecant2 = 8867, kSecant3 = 9852;
  constexpr uint32_t kSecant5 = 14745, kSecant6 = 21407, kSecant7 = 41990;

  int32_t x[kBlockSide];
  for (size_t i = 0; i < kBlockSide; ++i) x[i] = block[first + i * stride];

  const int32_t sum = Times(x[0], kHalfRoot2) + Times(x[4], kHalfRoot2);
  const int32_t difference = Times(x[0], kHalfRoot2) - Times(x[4], kHalfRoot2);
  const int32_t x26 = Times(x[2] + x[6], kHalfRoot2);
  const int32_t outer = Times(x[2] + x26, kSecant2);
  const int32_t inner = Times(x[2] - x26, kSecant6);
  const int32_t even[] = {sum + outer, difference + inner, difference - inner, sum - outer};

  const int32_t x35 = Times(x[3] + x[5], kHalfRoot2);
  const int32_t x1357 = Times(x[1] + x[3] + x[5] + x[7], kHalfRoot2);
  const int32_t odd_outer = Times(x[1] + x[3] + x1357, kSecant2);
  const int32_t odd_inner = Times(x[1] + x[3] - x1357, kSecant6);
  const int32_t odd[] = {
      Times(x[1] + x35 + odd_outer, kSecant1), Times(x[1] - x35 + odd_inner, kSecant3),
      Times(x[1] - x35 - odd_inner, kSecant5), Times(x[1] + x35 - odd_outer, kSecant7)};

  for (size_t i = 0; i < kBlockSide / 2; ++i) {
    block[first + i * stride] = static_cast<int16_t>((even[i] + odd[i]) >> 1);
    block[first + (kBlockSide - 1 - i) * stride] = static_cast<int16_t>((even[i] - odd[i]) >> 1);
  }
}

/// `luma` is still centred on zero, like the other two.
Pixel YCbCrToRgb(int32_t luma, int32_t cb, int32_t cr) {
  constexpr int32_t kLevelShift = 128;
  constexpr int32_t kCrToRed = 23400, kCbToGreen = 5638, kCrToGreen = 11700, kCbToBlue = 28190;

  // The inverse DCT rings past the range of a sample at sharp edges. A sample is limited to its
  // range before it is converted, or the overshoot of one component tints the others.
  const auto sample = [](int32_t value) {
    return std::clamp(value, -kLevelShift, kLevelShift - 1);
  };
  luma = sample(luma);
  cb = sample(cb);
  cr = sample(cr);
  const int32_t y = (luma + kLevelShift) * (1 << kFractionBits);
  const auto channel = [](int32_t value) {
    return static_cast<uint8_t>(std::clamp(value >> kFractionBits, 0, UINT8_MAX));
  };
  return {channel(y + kCbToBlue * cb + ((kCbToGreen * cb) >> 3)),
          channel(y - kCbToGreen * cb - kCrToGreen * cr), channel(y + kCrToRed * cr), 0};
}

class ScanDecoder {
 public:
  ScanDecoder(const JpegFile& file, Picture& picture)
      : file_(file), picture_(picture), bits_(file.scan), span_(file.subsampled ? 2 : 1) {}

  bool Run() {
    const uint32_t side = span_ * kBlockSide;
    const uint32_t interval = file_.restart_interval.value_or(0);
    uint32_t decoded = 0;
    for (uint32_t top = 0; top < file_.height; top += side) {
      for (uint32_t left = 0; left < file_.width; left += side) {
        if (!DecodeJpegMcu()) return false;
        StoreJpegBlock(left, top);
        if (interval != 0 && ++decoded % interval == 0 && bits_.SkipRestartMarker()) {
          predictors_ = {};
        }
      }
    }
    return true;
  }

 private:
  bool DecodeJpegMcu() {
    for (uint32_t i = 0; i < span_ * span_; ++i) {
      if (!DecodeJpegBlock(luma_[i], file_.luma, predictors_.y)) return false;
    }
    return DecodeJpegBlock(cb_, file_.chroma, predictors_.cb) &&
           DecodeJpegBlock(cr_, file_.chroma, predictors_.cr) && !bits_.Overrun();
  }

  bool DecodeJpegBlock(Block& block, const JpegTables& tables, int16_t& predictor) {
    constexpr uint8_t kSizeMask = 0x0F;
    constexpr uint8_t kEndOfBlock = 0;

    block = {};
    const auto dc = DecodeHuffmanValue(bits_, tables.dc);
    if (!dc) return false;
    predictor = static_cast<int16_t>(predictor + bits_.ReadAmplitude(*dc & kSizeMask));
    block[0] = static_cast<int16_t>(predictor * tables.quantisation[0]);

    for (size_t k = 1; k < block.size(); ++k) {
      const auto ac = DecodeHuffmanValue(bits_, tables.ac);
      if (!ac) return false;
      const int32_t amplitude = bits_.ReadAmplitude(*ac & kSizeMask);
      k += *ac >> 4;
      if (*ac == kEndOfBlock || k >= block.size()) break;
      block[kZigZag[k]] = static_cast<int16_t>(amplitude * tables.quantisation[k]);
    }

    for (size_t row = 0; row < kBlockSide; ++row) JpegIdct8(block, row * kBlockSide, 1);
    for (size_t column = 0; column < kBlockSide; ++column) JpegIdct8(block, column, kBlockSide);
    return true;
  }

  /// Converts each block of the MCU and puts its pixels where they belong in the picture.
  void StoreJpegBlock(uint32_t left, uint32_t top) {
    const uint32_t rows = std::min(span_ * kBlockSide, file_.height - top);
    const uint32_t columns = std::min(span_ * kBlockSide, file_.width - left);
    for (uint32_t y = 0; y < rows; ++y) {
      const std::span<Pixel> row = picture_.Row(top + y).subspan(left);
      for (uint32_t x = 0; x < columns; ++x) {
        const Block& luma = luma_[y / kBlockSide * span_ + x / kBlockSide];
        const size_t chroma = y / span_ * kBlockSide + x / span_;
        row[x] = YCbCrToRgb(luma[y % kBlockSide * kBlockSide + x % kBlockSide], cb_[chroma],
                            cr_[chroma]);
      }
    }
  }

  const JpegFile& file_;
  Picture& picture_;
  BitReader bits_;
  const uint32_t span_;  ///< Luma blocks along each side of an MCU.
  struct {
    int16_t y, cb, cr;
  } predictors_{};
  Block luma_[4], cb_, cr_;
};

}  // namespace

uefi::Result<Picture> DecodeJpegScan(const JpegFile& file) {
  // A block takes two bits at the least, so a short file cannot claim a huge buffer.
  constexpr uint64_t kMostPixelsPerByte = 4 * JpegTables::kBlockSize;
  if (uint64_t{file.width} * file.height > file.scan.size() * kMostPixelsPerByte) {
    return uefi::Error{EFI_UNSUPPORTED};
  }
  auto picture = Picture::Create(file.width, file.height);
  if (picture && !ScanDecoder(file, *picture).Run()) return uefi::Error{EFI_UNSUPPORTED};
  return picture;
}

}  // namespace post
