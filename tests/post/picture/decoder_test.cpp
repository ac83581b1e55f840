// The files are written by ImageMagick and cjpeg, and compared with those tools' own decoding.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "post/picture/bmp.h"
#include "post/picture/jpeg.h"
#include "uefi/byte_reader.h"
#include "uefi/system_table.h"

namespace post {
namespace {

using uefi::Bytes;

/// An odd size, so that rows are padded and the last blocks are cut.
const std::string kSource = "convert-im6 rose: -resize '37x21!' ";

// Runs a shell command and collects all that it prints.
Bytes OutputOf(const std::string& command) {
  Bytes output;
  FILE* pipe = popen(command.c_str(), "r");
  // The byte is held as an int, since a data byte of 0xFF must not be taken for the end of the
  // output.
  for (int byte; (byte = fgetc(pipe)) != EOF;) output.push_back(static_cast<uint8_t>(byte));
  // The status of a pipeline is that of its last command, so this check covers the tool that
  // writes the output.
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

// The picture reaches cjpeg as a PPM stream, so only the given options differ between files.
std::string Jpeg(const std::string& options) { return kSource + "ppm:- | cjpeg " + options; }

/// The largest difference of a channel from `rgb`, which may start with a header.
int Deviation(const Picture& picture, const Bytes& rgb) {
  EXPECT_EQ(picture.width, 37U);
  EXPECT_EQ(picture.height, 21U);
  // Only the last 37 * 21 * 3 = 2331 bytes are pixels, which skips a PPM header of whatever
  // length.
  uefi::ByteReader expected(uefi::ByteView(rgb).last(3 * picture.Pixels().size()));
  int deviation = 0;
  for (const Picture::Pixel& pixel : picture.Pixels()) {
    for (const int channel : {pixel.Red, pixel.Green, pixel.Blue}) {
      deviation = std::max(deviation, std::abs(channel - expected.U8()));
    }
  }
  return deviation;
}

// The result points at the 0xFF, so index 1 is the marker's code and an insertion there goes in
// front of the segment.
Bytes::iterator FindMarker(Bytes& jpeg, uint8_t marker) {
  const uint8_t bytes[] = {0xFF, marker};
  return std::search(jpeg.begin(), jpeg.end(), bytes, std::end(bytes));
}

TEST(BmpDecoder, MatchesImageMagickAtEveryDepthAndHeaderSize) {
  const struct {
    const char* options;
    int depth;
    int info_size;
  } cases[] = {
      {"-monochrome bmp3:-", 1, 40},
      {"-colors 16 -compress none bmp3:-", 4, 40},
      {"-colors 200 -compress none bmp3:-", 8, 40},
      {"-colors 200 -compress none bmp:-", 8, 124},
      {"-type truecolor bmp:-", 24, 124},
      {"-alpha on -define bmp3:alpha=true bmp3:-", 32, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const Bytes file = OutputOf(kSource + c.options);
    // The size of the info header is at byte 14 and the depth at byte 28. Checking both makes sure
    // that the tool wrote the variant the case is about.
    ASSERT_EQ(uefi::ReadAt<uint32_t>(file, 14), c.info_size);
    ASSERT_EQ(uefi::ReadAt<uint16_t>(file, 28), c.depth);
    const auto picture = DecodeBmpToBlt(file);
    ASSERT_TRUE(picture);
    // The reference is made from the reduced picture, not from the source, so the loss of colours
    // is the same on both sides and no deviation is allowed.
    const Bytes rgb = OutputOf(kSource + c.options + " | convert-im6 - -depth 8 rgb:-");
    EXPECT_EQ(Deviation(*picture, rgb), 0);
  }
}

TEST(BmpDecoder, RefusesHeadersThatPromiseWhatIsNotThere) {
  const Bytes good = OutputOf(kSource + "-colors 16 -compress none bmp3:-");
  // Each case overwrites four bytes of a good file. For the depth at byte 28 that reaches into the
  // compression field, whose value is 0 already, so only the depth changes. A negative height
  // means rows stored from the top.
  const struct {
    const char* what;
    size_t offset;
    int32_t value;
  } cases[] = {
      {"signature", 0, 0}, {"pixel offset", 10, 100000}, {"colour table", 14, 100000},
      {"no width", 18, 0}, {"width", 18, 100000},        {"top-down", 22, -21},
      {"depth", 28, 16},   {"compression", 30, 1},
  };
  for (const auto& c : cases) {
    Bytes file = good;
    uefi::WriteAt(file, c.offset, c.value);
    EXPECT_EQ(DecodeBmpToBlt(file).status(), EFI_UNSUPPORTED) << c.what;
  }
  // Every shorter piece of the file, from empty to one byte missing, has to be refused.
  for (size_t size = 0; size < good.size(); ++size) {
    EXPECT_FALSE(DecodeBmpToBlt(Bytes(good.begin(), good.begin() + size))) << size;
  }
}

/// Pixels as numbers, which can be compared.
std::vector<uint32_t> Words(std::span<const Picture::Pixel> pixels) {
  std::vector<uint32_t> words(pixels.size());
  // A pixel is four bytes, so each becomes one word, and the reserved byte is compared as well.
  std::memcpy(words.data(), pixels.data(), pixels.size_bytes());
  return words;
}

/// A buffer as a caller of the buffer mode passes it: none, or one of some size.
struct CallerBuffer {
  explicit CallerBuffer(std::optional<size_t> bytes) {
    // There is one pixel more than the whole pixels in the stated size, so the vector is never
    // empty and its pointer is not null. The pattern 1, 2, 3, 4 shows whether a pixel was written.
    if (bytes) pixels.resize(*bytes / sizeof(Picture::Pixel) + 1, {1, 2, 3, 4});
    blt = bytes ? pixels.data() : nullptr;
  }
  ~CallerBuffer() {
    // A pointer other than the vector's own was allocated by the decoder from the pool and has to
    // be freed here.
    if (blt && blt != pixels.data()) gBS->FreePool(blt);
  }
  std::vector<uint32_t> Taken(size_t count) const { return Words({blt, count}); }

  std::vector<Picture::Pixel> pixels;
  Picture::Pixel* blt = nullptr;
};

TEST(BmpDecoder, FillsTheCallersBufferOrAPoolBuffer) {
  const Bytes file = OutputOf(kSource + "-type truecolor bmp3:-");
  const auto picture = DecodeBmpToBlt(file);
  ASSERT_TRUE(picture);
  const size_t needed = picture->Pixels().size_bytes();
  const std::vector<uint32_t> expected = Words(picture->Pixels());
  const struct {
    std::optional<size_t> given;
    EFI_STATUS status;
  } cases[] = {
      {std::nullopt, EFI_SUCCESS},
      {needed, EFI_SUCCESS},
      {needed + 4, EFI_SUCCESS},
      {needed - 1, EFI_BUFFER_TOO_SMALL},
  };
  for (const auto& [given, status] : cases) {
    CallerBuffer buffer(given);
    size_t size = given.value_or(0);
    uint32_t height = 0;
    uint32_t width = 0;
    EXPECT_EQ(DecodeBmpToBlt(file, &buffer.blt, &size, &height, &width), status);
    // A given buffer is used in place; only a null pointer is replaced by a pool buffer.
    EXPECT_EQ(buffer.blt == buffer.pixels.data(), given.has_value());
    if (status == EFI_SUCCESS) {
      EXPECT_EQ(buffer.Taken(expected.size()), expected);
      // A larger buffer keeps its stated size, and only a pool buffer reports the bytes needed.
      EXPECT_EQ(size, given.value_or(needed));
      EXPECT_EQ(width * height, expected.size());
    } else {
      // The caller learns the size to come back with, and its buffer is left untouched.
      EXPECT_EQ(size, needed);
      EXPECT_EQ(buffer.Taken(1), Words(std::vector<Picture::Pixel>{{1, 2, 3, 4}}));
    }
  }
  CallerBuffer none(std::nullopt);
  size_t size = 0;
  uint32_t height = 0;
  uint32_t width = 0;
  // A file cut by one byte fails, and no buffer is handed out for the caller to free.
  EXPECT_EQ(DecodeBmpToBlt(Bytes(file.begin(), file.end() - 1), &none.blt, &size, &height, &width),
            EFI_UNSUPPORTED);
  EXPECT_EQ(none.blt, nullptr);
}

TEST(JpegDecoder, GivesTheLogoRowsAsWideAsThePicture) {
  constexpr size_t kPixel = sizeof(Picture::Pixel);
  // With 2x2 sampling a picture is coded in blocks of 16 by 16, so 37x21 takes up 48x32. A given
  // buffer has to hold all of that, although afterwards only 37 * 21 pixels count as filled. For
  // 32x20 the width is already whole, and the rows up to 32 are counted too.
  const struct {
    const char* size;
    uint32_t width, height;
    std::optional<size_t> given;
    EFI_STATUS status;
    size_t filled;  // Bytes, padding rows included.
  } cases[] = {
      {"37x21", 37, 21, std::nullopt, EFI_SUCCESS, 37 * 21 * kPixel},
      {"37x21", 37, 21, 48 * 32 * kPixel, EFI_SUCCESS, 37 * 21 * kPixel},
      {"37x21", 37, 21, 48 * 32 * kPixel - 1, EFI_BUFFER_TOO_SMALL, 48 * 32 * kPixel},
      {"37x21", 37, 21, 37 * 21 * kPixel, EFI_BUFFER_TOO_SMALL, 48 * 32 * kPixel},
      {"32x20", 32, 20, std::nullopt, EFI_SUCCESS, 32 * 32 * kPixel},
      {"32x20", 32, 20, 32 * 32 * kPixel, EFI_SUCCESS, 32 * 32 * kPixel},
  };
  for (const auto& [dimensions, width, height, given, status, filled] : cases) {
    SCOPED_TRACE(std::string(dimensions) + " " + std::to_string(given.value_or(0)));
    const Bytes file = OutputOf("convert-im6 rose: -resize '" + std::string(dimensions) +
                                "!' ppm:- | cjpeg -sample 2x2");
    const auto picture = DecodeJpegToBlt(file);
    ASSERT_TRUE(picture);
    CallerBuffer buffer(given);
    uint32_t size = static_cast<uint32_t>(given.value_or(0));
    uint32_t out_height = 0;
    uint32_t out_width = 0;
    uint32_t columns = 0;
    EXPECT_EQ(DecodeJpegToBlt(file, &buffer.blt, &size, &out_height, &out_width, &columns), status);
    EXPECT_EQ(size, filled);
    EXPECT_EQ(out_width, width);
    EXPECT_EQ(out_height, height);
    // After a refusal only the size and the dimensions are defined by this test; there are no
    // pixels to compare.
    if (status != EFI_SUCCESS) continue;
    EXPECT_EQ(columns, width);
    const size_t count = picture->Pixels().size();
    EXPECT_EQ(buffer.Taken(count), Words(picture->Pixels()));
    std::vector<uint32_t> padded = Words(picture->Pixels());
    // For 32x20 the picture has 640 pixels and the filled part 1024, so the last 384 must be zero.
    padded.resize(filled / kPixel, 0);
    EXPECT_EQ(buffer.Taken(padded.size()), padded);
  }
}

TEST(JpegDecoder, FillsTheInterfacesRgbRowsAsFarAsTheyReach) {
  const Bytes file = OutputOf(Jpeg("-sample 2x2"));
  const auto picture = DecodeJpegToRgb(file);
  ASSERT_TRUE(picture);
  // The cases are a buffer of whole blocks, one of the picture's size, one that crops it, one that
  // is a pixel too short for its rows, and an empty one, which succeeds.
  const struct {
    uint32_t row_length, rows;
    size_t buffer;  // Pixels.
    bool decodes;
  } cases[] = {
      {48, 32, 48 * 32, true},      {37, 21, 37 * 21, true}, {20, 10, 20 * 10, true},
      {48, 32, 48 * 32 - 1, false}, {0, 0, 0, true},
  };
  for (const auto& [row_length, rows, buffer, decodes] : cases) {
    SCOPED_TRACE(std::to_string(row_length) + "x" + std::to_string(rows));
    // The filler shows which pixels the decoder left alone.
    Bytes rgb(3 * buffer, 0xEE);
    EXPECT_EQ(DecodeJpegToRgb(file, rgb, row_length, rows), decodes);
    if (!decodes) continue;
    for (uint32_t y = 0; y < rows; ++y) {
      for (uint32_t x = 0; x < row_length; ++x) {
        const uint8_t* pixel = rgb.data() + (size_t{y} * row_length + x) * 3;
        // Outside the picture nothing may be written, so the filler has to remain.
        if (x >= picture->width || y >= picture->height) {
          EXPECT_EQ(pixel[0], 0xEE);
          continue;
        }
        const Picture::Pixel& expected = picture->Row(y)[x];
        EXPECT_EQ((std::array{pixel[0], pixel[1], pixel[2]}),
                  (std::array{expected.Red, expected.Green, expected.Blue}));
      }
    }
  }
  Bytes rgb(48 * 32 * 3);
  // The buffer is large enough here, so the restart markers alone cause the refusal.
  EXPECT_FALSE(DecodeJpegToRgb(OutputOf(Jpeg("-restart 1")), rgb, 48, 32));
}

TEST(JpegDecoder, MatchesLibjpeg) {
  for (const char* options : {"-sample 1x1", "-sample 2x2", "-sample 2x2 -optimize -quality 98",
                              "-sample 1x1 -restart 2B"}) {
    const auto picture = DecodeJpegToBlt(OutputOf(Jpeg(options)));
    ASSERT_TRUE(picture) << options;
    // Each stage of the inverse DCT rounds to a whole number, which accounts for the rest.
    EXPECT_LE(Deviation(*picture, OutputOf(Jpeg(options) + " | djpeg -nosmooth")), 6) << options;
  }
}

TEST(JpegDecoder, RefusesOtherKindsOfFile) {
  // Each option changes one property: the sampling, the order of the scans, the number of
  // components or the entropy coding.
  for (const char* options : {"-sample 2x1", "-progressive", "-grayscale", "-arithmetic"}) {
    const Bytes file = OutputOf(Jpeg(options));
    EXPECT_EQ(DecodeJpegToBlt(file).status(), EFI_UNSUPPORTED) << options;
    EXPECT_EQ(DecodeJpegToRgb(file).status(), EFI_UNSUPPORTED) << options;
  }
}

TEST(JpegDecoder, OnlyTheLogoMayHaveRestartsOrLackJfif) {
  Bytes exif = OutputOf(Jpeg(""));
  // Turns the JFIF segment into one of another kind without changing its length, so the rest of
  // the file still parses.
  FindMarker(exif, 0xE0)[1] = 0xE1;
  for (const Bytes& file : {exif, OutputOf(Jpeg("-restart 1"))}) {
    EXPECT_TRUE(DecodeJpegToBlt(file));
    EXPECT_FALSE(DecodeJpegToRgb(file));
  }
}

TEST(JpegDecoder, DoesNotLookForMarkersInsideSegments) {
  Bytes file = OutputOf(Jpeg(""));
  // The length 8 counts its own two bytes and six more, which look like the markers for a restart
  // interval, a frame and the end. A decoder that searches for markers instead of skipping by
  // length would stumble over them.
  file.insert(FindMarker(file, 0xDB), {0xFF, 0xE1, 0, 8, 0xFF, 0xDD, 0xFF, 0xC0, 0xFF, 0xD9});
  EXPECT_TRUE(DecodeJpegToRgb(file));
}

TEST(JpegDecoder, RefusesInvalidCodesAndShortFiles) {
  // The scan segment is 14 bytes long for three components: 2 for the marker and 12 for the part
  // that its length counts.
  constexpr size_t kScanHeader = 14;
  constexpr size_t kEndMarker = 2;
  Bytes file = OutputOf(Jpeg(""));
  // The loop stops short of the size that lacks only the end marker, as all picture data is
  // present there.
  for (size_t size = 0; size < file.size() - kEndMarker; ++size) {
    EXPECT_FALSE(DecodeJpegToBlt(Bytes(file.begin(), file.begin() + size))) << size;
  }
  // A 0xFF in the scan data is followed by a zero byte, so this adds sixteen 1 bits at the start
  // of the data. No Huffman code consists of ones alone, so the first lookup has to fail.
  file.insert(FindMarker(file, 0xDA) + kScanHeader, {0xFF, 0, 0xFF, 0});
  EXPECT_EQ(DecodeJpegToBlt(file).status(), EFI_UNSUPPORTED);
}

}  // namespace
}  // namespace post
