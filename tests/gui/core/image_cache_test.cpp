/*
 * Exercises the image cache, which is one shared instance, through lookups by GUID and id and
 * lookups by path. Pictures come from the package, a published provider, firmware sections or
 * sandbox USB sticks, and the width of the result shows which source answered. Several tests ask
 * once before the source exists and again after it, so the order of calls matters.
 */
#include "gui/core/image_cache.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "generated/picture_package.h"
#include "gui/core/picture/decode_image.h"
#include "gui/core/picture/port_file.h"
#include "platform/image_resource.h"
#include "post/picture/bmp_header.h"
#include "sandbox/drive.h"
#include "sandbox/firmware_volume.h"
#include "tests/support/gui_fixture.h"
#include "uefi/handle.h"

namespace gui {
namespace {

constexpr EFI_GUID kSomeGuid = "01234567-89AB-CDEF-0123-456789ABCDEF"_guid;
constexpr uint16_t kArrow = 2560;

/// A black BMP file of one row, whose width tells it from others.
uefi::Bytes Bmp(uint32_t width) {
  const post::BmpHeader header = post::BmpHeader::TrueColor(width, 1);
  uefi::Bytes file(sizeof(header) + header.RowSize());
  memcpy(file.data(), &header, sizeof(header));
  return file;
}

/// The first packaged picture that is a PNG; the small ones are BMP files.
uefi::ByteView PackagedPng() {
  constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G'};
  for (const auto& picture : resources::PackagedPictures()) {
    // The size is checked first because std::equal takes only the start of the second range and
    // would read past a short picture.
    if (picture.data.size() > sizeof(kSignature) &&
        std::equal(std::begin(kSignature), std::end(kSignature), picture.data.begin())) {
      return picture.data;
    }
  }
  return {};
}

// A missing picture counts as width 0, so a miss can be compared like any other result.
int WidthOf(const Image& image) { return image ? image->Width() : 0; }

int WidthAt(std::string_view path) { return WidthOf(CImageCache::Instance().GetImageByPath(path)); }

TEST(ImageCache, RemembersPackagedPicturesByIdAlone) {
  CImageCache& cache = CImageCache::Instance();
  EXPECT_FALSE(cache.GetImage(GuiImagePackageGuid, kArrow));
  test::ConnectGuiDevices();
  const Image arrow = cache.GetImage(GuiImagePackageGuid, kArrow);
  ASSERT_EQ(WidthOf(arrow), 32);
  // The same object comes back under another GUID, so the GUID takes no part in the key.
  EXPECT_EQ(cache.GetImage(kSomeGuid, kArrow).get(), arrow.get());
  for (const Pixel pixel : arrow->Pixels()) ASSERT_LE(RedOf(pixel), AlphaOf(pixel));
}

TEST(ImageCache, AsksForMembersOfASeriesByIndex) {
  // Static, because a lambda that becomes a plain function pointer can capture nothing.
  static std::vector<int32_t> indexes;
  static platform::ImageResourceProtocol provider = {};
  provider.GetPicture = [](auto...) { return EFI_NOT_FOUND; };
  provider.GetSeriesPicture = [](auto, auto, uint32_t series, int32_t index, auto, auto) {
    if (series == 28) indexes.push_back(index);
    return EFI_SUCCESS;
  };
  uefi::Publish(&provider);
  for (const uint16_t id : {2383, 2384, 2414, 2415, 2444, 2445}) {
    EXPECT_FALSE(CImageCache::Instance().GetImage(kSomeGuid, id));
  }
  // Ids 2384 and 2414 give id - 2385, which is -1 and 29; 2415 and 2444 give id - 2415, which is 0
  // and 29. The neighbours 2383 and 2445 do not reach series 28.
  EXPECT_EQ(indexes, (std::vector{-1, 29, 0, 29}));
}

TEST(ImageCache, RawPixelsReplaceAFirmwareFilesPicture) {
  CImageCache& cache = CImageCache::Instance();
  sandbox::AddFirmwareSection(kSomeGuid, EFI_SECTION_RAW, Bmp(5));
  const Image from_file = cache.GetImage(kSomeGuid, 0);
  const Pixel pixels[] = {kWhite, kBlack};
  cache.SetImagePixels(pixels, 2, 1, kSomeGuid);
  EXPECT_EQ(cache.GetImage(kSomeGuid, 0)->Row(0)[0], kWhite);
  // Three pixels are needed and two are given, so not even the first white one is taken.
  EXPECT_EQ(cache.SetImagePixels(pixels, 3, 1, kSomeGuid)->Row(0)[0], kTransparent);
  EXPECT_EQ(WidthOf(from_file), 5);
  EXPECT_EQ(from_file->Row(0)[0], kBlack);
}

TEST(ImageCache, SearchesTheNamedVolumeFirstAndTriesAgainLater) {
  sandbox::Drive::AddUsbStick(0).Put(u"\\a.bmp", Bmp(1));
  EXPECT_EQ(WidthAt("file://b.bmp"), 0);
  sandbox::Drive& second = sandbox::Drive::AddUsbStick(1);
  second.Put(u"\\a.bmp", Bmp(2));
  second.Put(u"\\b.bmp", Bmp(3));

  // The earlier miss was not remembered.
  EXPECT_EQ(WidthAt("file://b.bmp"), 3);
  EXPECT_EQ(WidthAt("FILE://a.bmp"), 1);
  EXPECT_EQ(WidthAt("file://Fs1:\\a.bmp"), 2);
  EXPECT_EQ(WidthAt("file://fs0:\\b.bmp"), 3);
  // A volume that does not exist is passed over like one that lacks the file.
  EXPECT_EQ(WidthAt("file://fs99:\\b.bmp"), 3);
  EXPECT_EQ(WidthAt("a.bmp"), 0);
  EXPECT_TRUE(ReadPortFile("DroidSans.ttf"));
  EXPECT_FALSE(ReadPortFile("droidsans.ttf"));
}

TEST(ImageCache, WhatCannotBeShownGivesThePlaceholder) {
  sandbox::Drive& drive = sandbox::Drive::AddUsbStick();
  // This file is itself the placeholder, so width 7 below means that the wanted picture was
  // refused.
  drive.Put(u"\\invalid.png", Bmp(7));
  ASSERT_FALSE(PackagedPng().empty());
  drive.Put(u"\\cut.png", PackagedPng().first(PackagedPng().size() / 2));
  drive.Put(u"\\empty.png", {});
  drive.Put(u"\\huge.bmp", Bmp(5000));
  // The file exists, so its refusal comes from the length of the path, 7 + 250 characters, and not
  // from a missing file.
  drive.Put(u'\\' + std::u16string(250, u'a'), Bmp(1));
  drive.MakeFolder(u"\\folder");
  for (const std::string& name : std::vector<std::string>{
           "cut.png", "empty.png", "huge.bmp", "folder", "missing", "", std::string(250, 'a')}) {
    EXPECT_EQ(WidthAt("file://" + name), 7) << name;
  }
  EXPECT_EQ(WidthOf(CImageCache::Instance().GetImage(kSomeGuid, 0)), 7);
  EXPECT_FALSE(ReadPortFile("file://" + std::string(512, 'a')));
}

}  // namespace
}  // namespace gui
