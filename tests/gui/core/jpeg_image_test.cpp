/*
 * Checks the JPEG decoder against files that cjpeg makes while the test runs, so convert-im6 and
 * cjpeg must be installed. The sampler's arithmetic is tested first by itself, and then predicts
 * which pixels of a full decode a sampled decode must return. The last test puts stray bytes into
 * a good file and expects the same pixels as before.
 */
#include "gui/core/picture/jpeg_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "gui/core/picture/decode_image.h"
#include "post/picture/jpeg.h"

namespace gui {
namespace {

constexpr int kMaxSide = 4096;

// The exclamation mark forces 37 by 21 whatever the proportions. Neither side is a multiple of 8,
// so the blocks at the right and bottom edges are only partly used.
uefi::Bytes Jpeg(const std::string& options = "") {
  const std::string command = "convert-im6 rose: -resize '37x21!' ppm:- | cjpeg " + options;
  uefi::Bytes output;
  FILE* pipe = popen(command.c_str(), "r");
  // An int keeps EOF apart from the byte 0xFF, which starts every JPEG marker.
  for (int byte; (byte = fgetc(pipe)) != EOF;) output.push_back(static_cast<uint8_t>(byte));
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

std::vector<Pixel> PixelsOf(const Image& image) {
  if (!image) return {};
  // Rows are taken to lie one after another without gaps.
  return {image->Row(0), image->Row(0) + image->Pixels().size()};
}

TEST(JpegImage, TheSamplerKeepsEveryStepthPixelHalfAStepIn) {
  const struct {
    // A step is the sample size, at least 1 and at most the side. The scaled side is side / step
    // and the first pixel is step / 2: 37 by 4 gives 9 columns from column 2, and 3 by 4 has its
    // step cut to 3, which leaves one column at 1.
    int width, height, sample_size;
    int scaled_width, scaled_height, first_x, first_y, step_x, step_y;
  } cases[] = {
      {37, 21, 1, 37, 21, 0, 0, 1, 1}, {37, 21, 0, 37, 21, 0, 0, 1, 1},
      {37, 21, 2, 18, 10, 1, 1, 2, 2}, {37, 21, 4, 9, 5, 2, 2, 4, 4},
      {3, 21, 4, 1, 5, 1, 2, 3, 4},    {37, 21, 50, 1, 1, 18, 10, 37, 21},
  };
  for (const auto& c : cases) {
    const ScaledBitmapSampler sampler(c.width, c.height, c.sample_size);
    EXPECT_EQ(
        (std::array{sampler.scaled_width, sampler.scaled_height, sampler.first_x, sampler.first_y,
                    sampler.step_x, sampler.step_y}),
        (std::array{c.scaled_width, c.scaled_height, c.first_x, c.first_y, c.step_x, c.step_y}))
        << c.width << "x" << c.height << " by " << c.sample_size;
  }
}

Image Decode(const JpegImageDecoder& decoder, uefi::ByteView file, int max_side = kMaxSide) {
  Image picture;
  return decoder.onDecode(file, picture, max_side) ? picture : nullptr;
}

TEST(JpegImage, DecodesAtTheSampleSize) {
  const uefi::Bytes file = Jpeg("-sample 2x2");
  const Image full = Decode(JpegImageDecoder(), file);
  ASSERT_TRUE(full);
  EXPECT_EQ(PixelsOf(DecodeImage(file)), PixelsOf(full));
  for (const int sample_size : {2, 3}) {
    JpegImageDecoder decoder;
    decoder.sample_size = sample_size;
    const Image sampled = Decode(decoder, file);
    ASSERT_TRUE(sampled);
    const ScaledBitmapSampler sampler(37, 21, sample_size);
    // Sample size 3 gives 12 by 7 from pixel 1,1, so the last column read is 1 + 11 * 3 = 34. A
    // wrong size must stop the test here, before the loops index the full picture with it.
    ASSERT_EQ(sampled->Width(), sampler.scaled_width);
    ASSERT_EQ(sampled->Height(), sampler.scaled_height);
    for (int y = 0; y < sampled->Height(); ++y) {
      for (int x = 0; x < sampled->Width(); ++x) {
        EXPECT_EQ(
            sampled->Row(y)[x],
            full->Row(sampler.first_y + y * sampler.step_y)[sampler.first_x + x * sampler.step_x])
            << x << "," << y;
      }
    }
  }
  EXPECT_EQ(JpegImageDecoder().getFormat(), 4);

  // A refused file leaves what the caller had.
  const Image before = Bitmap::Create(2, 2);
  const uefi::Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The width of 37 is one more than the first limit; the second file is only a PNG signature.
  for (const auto& [refused, max_side] : {std::pair{file, 36}, std::pair{png, kMaxSide}}) {
    Image picture = before;
    EXPECT_FALSE(JpegImageDecoder().onDecode(refused, picture, max_side));
    EXPECT_EQ(picture, before);
  }
}

TEST(JpegImage, PassesOverJunkBetweenSegments) {
  const uefi::Bytes clean = Jpeg();
  const std::vector<Pixel> expected = PixelsOf(DecodeImage(clean));
  ASSERT_FALSE(expected.empty());
  const uint8_t quantisation[] = {0xFF, 0xDB};
  // An offset and not an iterator, because it is applied to a fresh copy for each kind of junk.
  const auto before_tables =
      std::search(clean.begin(), clean.end(), quantisation, std::end(quantisation)) - clean.begin();
  // The third holds 0xFF 0x00, which is no marker, and the last ends in 0xFF bytes that run into
  // the 0xFF of the marker after it.
  const std::vector<uint8_t> junk[] = {
      {0x12}, {0x00, 0x00, 0x34}, {0xFF, 0x00, 0x56}, {0xFF, 0xFF, 0x00}, {0xD8, 0xFF, 0xFF}};
  for (const std::vector<uint8_t>& bytes : junk) {
    uefi::Bytes file = clean;
    file.insert(file.begin() + before_tables, bytes.begin(), bytes.end());
    EXPECT_EQ(PixelsOf(DecodeImage(file)), expected) << int(bytes[0]);
    // The logo's decoder reads one segment after another and takes no junk.
    EXPECT_FALSE(post::DecodeJpegToBlt(file)) << int(bytes[0]);
  }
}

}  // namespace
}  // namespace gui
