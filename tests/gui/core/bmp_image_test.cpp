/*
 * Builds small BMP files in memory, decodes them with DecodeImage and compares the pixels with
 * rows written out by hand. A case names only the fields it changes, BmpFile::Build turns them
 * into bytes, and RowsOf turns the decoded image into rows that gtest can compare and print. The
 * first test covers layouts that must decode. The second starts from a file known to be good and
 * expects an empty result after each damaging change, and then for each shorter prefix of that
 * file.
 */
#include <gtest/gtest.h>

#include "gui/core/picture/decode_image.h"

namespace gui {
namespace {

constexpr Color kRed = 0xFFFF0000;
constexpr Color kGreen = 0xFF00FF00;
constexpr Color kBlue = 0xFF0000FF;
constexpr Color kWhite = 0xFFFFFFFF;
constexpr Color kNone = kTransparent;
const std::vector<Color> kPalette = {kRed, kGreen, kBlue, kWhite};

/// A BMP file put together field by field, so that each case shows what it changes.
struct BmpFile {
  uint32_t info_size = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t depth = 8;
  uint32_t compression = 0;
  /// Inside a header of 52 bytes or more, else behind the 40-byte one.
  std::vector<uint32_t> masks = {};
  std::vector<Color> palette = kPalette;
  std::vector<uint8_t> pixels = {};

  uefi::Bytes Build() const {
    uefi::Bytes info;
    // Appends the low bytes of the value, lowest first, as BMP stores its numbers: put(40, 4)
    // gives 28 00 00 00 in hex. A negative height is cast to uint32_t by the caller, so -2 is
    // stored in two's complement as FE FF FF FF.
    const auto put = [&info](uint64_t value, size_t size) {
      for (size_t i = 0; i < size; ++i) info.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    // The 12-byte header has 2-byte sides, no compression or palette count, and palette entries of
    // 3 bytes instead of 4. Other values of info_size, even the 20 of a refused case, still write
    // the 40-byte layout, so there only the stated size is wrong.
    const bool core = info_size == 12;
    put(info_size, 4);
    put(static_cast<uint32_t>(width), core ? 2 : 4);
    put(static_cast<uint32_t>(height), core ? 2 : 4);
    put(1, 2);
    put(depth, 2);
    if (!core) {
      put(compression, 4);
      put(pixels.size(), 4);
      put(0, 8);
      put(palette.size(), 4);
      put(0, 4);
    }
    if (info_size > 40) {
      for (const uint32_t mask : masks) put(mask, 4);
      // Fills the rest of the longer header with zeros, so that the palette starts where info_size
      // says the header ends. With 108 bytes and four masks, 40 + 16 are written and 52 are added.
      info.resize(info_size);
    } else {
      for (const uint32_t mask : masks) put(mask, 4);
    }
    for (const Color colour : palette) put(colour & 0xFFFFFF, core ? 3 : 4);

    uefi::Bytes file = {'B', 'M'};
    // The file header takes 14 bytes: two letters and the three 4-byte fields below, which are the
    // file size, a reserved zero and the start of the pixels. By now info also holds the masks and
    // the palette, so the offset lies behind them.
    const size_t offset = 14 + info.size();
    for (const uint64_t field : {offset + pixels.size(), uint64_t{0}, uint64_t{offset}}) {
      for (size_t i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(field >> (8 * i)));
    }
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
  }
};

std::vector<std::vector<Color>> RowsOf(const Image& image) {
  std::vector<std::vector<Color>> rows;
  // A failed decode gives no rows instead of a crash, so it shows up as a mismatch in the
  // comparison.
  for (int y = 0; image && y < image->Height(); ++y) {
    rows.emplace_back(image->Row(y), image->Row(y) + image->Width());
  }
  return rows;
}

TEST(BmpImage, DecodesWhatEveryBmpWriterWrites) {
  // In the first case, 3, 2 is three pixels of palette entry 2, and 0, 0 ends the row. Then 0, 3
  // announces the literal entries 0, 1, 3 with a padding byte, and 0, 1 ends the picture. Rows are
  // stored bottom-up, so the blue run comes last in the expectation. In the second case, 0, 2, 2,
  // 1 moves two pixels right and one row up. In the 5-6-5 case, blue 16 of 31 becomes 16 * 255 /
  // 31 = 131, rounded down.
  const struct {
    const char* name;
    BmpFile file;
    std::vector<std::vector<Color>> rows;
  } cases[] = {
      {"8-bit runs",
       {.width = 3, .height = 2, .compression = 1, .pixels = {3, 2, 0, 0, 0, 3, 0, 1, 3, 0, 0, 1}},
       {{kRed, kGreen, kWhite}, {kBlue, kBlue, kBlue}}},
      {"8-bit runs that skip pixels",
       {.width = 4, .height = 2, .compression = 1, .pixels = {0, 2, 2, 1, 2, 3, 0, 1}},
       {{kNone, kNone, kWhite, kWhite}, {kNone, kNone, kNone, kNone}}},
      {"8-bit runs without an end code",
       {.width = 2, .height = 1, .compression = 1, .pixels = {2, 1, 0, 0}},
       {{kGreen, kGreen}}},
      {"4-bit runs",
       {.width = 6,
        .height = 1,
        .depth = 4,
        .compression = 2,
        .pixels = {3, 0x12, 0, 3, 0x30, 0x10, 0, 1}},
       {{kGreen, kBlue, kGreen, kWhite, kRed, kGreen}}},
      {"4-bit runs padded to whole words",
       {.width = 4,
        .height = 2,
        .depth = 4,
        .compression = 2,
        .pixels = {0, 3, 0x01, 0x20, 0, 0, 4, 0x33, 0, 1}},
       {{kWhite, kWhite, kWhite, kWhite}, {kRed, kGreen, kBlue, kNone}}},
      {"top-down rows",
       {.width = 1, .height = -2, .depth = 24, .pixels = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0}},
       {{kRed}, {kBlue}}},
      {"bottom-up rows",
       {.width = 1, .height = 2, .depth = 24, .pixels = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0}},
       {{kBlue}, {kRed}}},
      {"16 bits, 5 to a colour",
       {.width = 2, .height = 1, .depth = 16, .pixels = {0x00, 0x7C, 0xE0, 0x03}},
       {{kRed, kGreen}}},
      {"16 bits in bit fields",
       {.width = 3,
        .height = 1,
        .depth = 16,
        .compression = 3,
        .masks = {0xF800, 0x07E0, 0x001F},
        .pixels = {0x00, 0xF8, 0xE0, 0x07, 0x10, 0, 0, 0}},
       {{kRed, kGreen, Argb(kOpaque, 0, 0, 131)}}},
      {"32 bits in bit fields with alpha",
       {.info_size = 108,
        .width = 2,
        .height = 1,
        .depth = 32,
        .compression = 3,
        .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
        .pixels = {0, 0, 0xFF, 0x80, 0, 0xFF, 0, 0xFF}},
       {{Premultiply(Argb(0x80, 0xFF, 0, 0)), kGreen}}},
      {"32 bits without alpha",
       {.width = 1, .height = 1, .depth = 32, .pixels = {0xFF, 0, 0, 0}},
       {{kBlue}}},
      {"the old header",
       {.info_size = 12,
        .width = 2,
        .height = 1,
        .depth = 1,
        .palette = {kRed, kGreen},
        .pixels = {0x80, 0, 0, 0}},
       {{kGreen, kRed}}},
  };
  for (const auto& [name, file, rows] : cases) {
    EXPECT_EQ(RowsOf(DecodeImage(file.Build())), rows) << name;
  }
}

TEST(BmpImage, RefusesWhatItCannotShow) {
  const BmpFile good = {.width = 2, .height = 1, .depth = 24, .pixels = {0, 0, 0, 0, 0, 0, 0, 0}};
  // Without this check, the refusals below could come from a fault in the shared base file instead
  // of from the change under test.
  ASSERT_TRUE(DecodeImage(good.Build()));
  // Each change works on its own copy, so the cases do not affect one another.
  const auto with = [&good](auto change) {
    BmpFile file = good;
    change(file);
    return file.Build();
  };
  const std::pair<const char*, uefi::Bytes> cases[] = {
      {"embedded JPEG", with([](BmpFile& f) { f.compression = 4; })},
      {"2 bits", with([](BmpFile& f) { f.depth = 2; })},
      {"no width", with([](BmpFile& f) { f.width = 0; })},
      {"too wide", with([](BmpFile& f) { f.width = 5000; })},
      {"short rows", with([](BmpFile& f) { f.pixels.resize(7); })},
      {"top-down runs", with([](BmpFile& f) {
         f.depth = 8, f.compression = 1, f.height = -1, f.pixels = {2, 0, 0, 1};
       })},
      {"runs cut short", with([](BmpFile& f) { f.depth = 8, f.compression = 1, f.pixels = {2}; })},
      {"scattered mask", with([](BmpFile& f) {
         f.depth = 16, f.compression = 3, f.masks = {0x0F0F, 0x00F0, 0x0000};
       })},
      {"short header", with([](BmpFile& f) { f.info_size = 20; })},
  };
  for (const auto& [name, file] : cases) EXPECT_FALSE(DecodeImage(file)) << name;
  // Cuts the file at each length from 0 up to one byte short. The two 24-bit pixels take 6 bytes
  // and 2 of padding, so even a file that lacks nothing but padding must be refused, as in the
  // case with 7 pixel bytes.
  for (size_t size = 0; size < good.Build().size(); ++size) {
    EXPECT_FALSE(DecodeImage(uefi::ByteView(good.Build()).first(size))) << size;
  }
}

}  // namespace
}  // namespace gui
