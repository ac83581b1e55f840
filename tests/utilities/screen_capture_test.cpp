#include "utilities/capture/screen_capture.h"
#include "gui/core/screen.h"
#include "post/picture/bmp_header.h"
#include "tests/utilities/tools_fixture.h"
#include "uefi/byte_reader.h"
#include "utilities/files/volumes.h"

namespace utilities {
namespace {

using ScreenCapture = ToolsFixture;

TEST_F(ScreenCapture, SavesTheScreenAndLeavesTheQuestionBeneathUnanswered) {
  sandbox::Drive::AddDisk();
  sandbox::Drive& stick = sandbox::Drive::AddUsbStick();
  EnterSetup();
  const EFI_TIME time{.Year = 2026, .Month = 12, .Day = 18, .Hour = 3, .Minute = 4};
  gRT->SetTime(&time);
  Press(SCAN_F5);
  const gui::Bitmap& screen = *gui::CScreen::Instance().GetBackBuffer();
  const uefi::Bytes middle_row =
      uefi::ToBytes(uefi::ElementBytes(std::span(screen.Row(340), 1024)));

  Press(SCAN_F12);
  Press(SCAN_F12);
  SaveScreenshot("capture");
  Press(SCAN_ESC);
  EXPECT_TRUE(stick.Files().empty());
  Press(SCAN_F12);
  Acknowledge(u"fs0:\\ [USB 1024 MB]");
  Acknowledge(u"Image saved in fs1:\\26121803040");
  EXPECT_TRUE(Says(u"Load Optimized Defaults?"));

  const uefi::Bytes file = stick.Get(stick.Files().at(0)).value();
  ASSERT_EQ(file.size(), 3'145'782u);
  EXPECT_EQ(uefi::ReadAt<post::BmpHeader>(file)->bits_per_pixel, 32);
  EXPECT_TRUE(std::ranges::equal(uefi::ByteView(file).last(341 * 4096).first(4096), middle_row));
}

TEST_F(ScreenCapture, ABmpFileHoldsTheRowsFromTheBottomUp) {
  sandbox::Drive& stick = sandbox::Drive::AddUsbStick();
  const gui::Ref<gui::Bitmap> pixels = gui::Bitmap::Create(3, 2);
  ASSERT_TRUE(pixels);
  for (size_t i = 0; i < pixels->Pixels().size(); ++i)
    pixels->Pixels()[i] = 0xFF000000 | static_cast<gui::Pixel>(i);
  const VolumeList volumes = RefreshVolumeList();

  uefi::Result<uefi::File> file = OpenVolumeFile(volumes, u"fs0:\\A.BMP", uefi::File::kCreate);
  ASSERT_TRUE(file);
  ASSERT_EQ(WriteBmpFile(*std::move(file), *pixels), EFI_SUCCESS);
  const uefi::Bytes written = stick.Get(u"\\A.BMP").value();
  ASSERT_EQ(written.size(), 54u + 6 * 4);
  const auto header = uefi::ReadAt<post::BmpHeader>(written);
  EXPECT_EQ(uint32_t{header->file_size}, written.size());
  EXPECT_EQ(uint32_t{header->width}, 3u);
  EXPECT_EQ(uint32_t{header->height}, 2u);
  // The second row comes first: its pixels are 3, 4 and 5.
  EXPECT_EQ(written[54], 3);
  EXPECT_EQ(written[54 + 4 * 3], 0);
  EXPECT_EQ(written[54 + 4 * 5], 2);

  stick.capacity = 40;
  file = OpenVolumeFile(volumes, u"fs0:\\B.BMP", uefi::File::kCreate);
  ASSERT_TRUE(file);
  EXPECT_TRUE(EFI_ERROR(WriteBmpFile(*std::move(file), *pixels)));
  EXPECT_FALSE(stick.Get(u"\\B.BMP"));
}

TEST_F(ScreenCapture, FailsWithoutAStickThatTakesTheFile) {
  sandbox::Drive::AddDisk();
  EnterSetup();
  Press(SCAN_F12);
  EXPECT_TRUE(Says(u"Screen Capture Failed"));
  Acknowledge(u"Please ensure that USB flash drive");

  sandbox::Drive& stick = sandbox::Drive::AddUsbStick();
  stick.capacity = 1 << 20;
  Press(SCAN_F12);
  Press(u'\r');
  Acknowledge(u"USB flash drive is out of resources.");
  stick.media.ReadOnly = true;
  Press(SCAN_F12);
  Press(u'\r');
  Acknowledge(u"Screen Capture Failed");
  EXPECT_TRUE(stick.Files().empty());
}

}  // namespace
}  // namespace utilities
