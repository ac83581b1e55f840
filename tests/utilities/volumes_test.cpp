#include "utilities/files/volumes.h"

#include <gmock/gmock.h>

#include "sandbox/drive.h"
#include "uefi/handle.h"

namespace utilities {
namespace {

using sandbox::Drive;
using uefi::NodeKind;

TEST(Volumes, OnlyWritableMediaOnUsbCountAsUsbAndAreLabelledAmongThemselves) {
  Drive::AddDisk();
  Drive::Add(uefi::DevicePath().Append(uefi::UsbNode{1, 0}).Append(NodeKind::CdRom, {}), true);
  const Drive& broken = Drive::AddUsbStick(2);
  uefi::ProtocolOn<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(broken.handle())->OpenVolume =
      [](auto*, auto**) { return EFI_VOLUME_CORRUPTED; };
  Drive::AddUsbStick(3).capacity = 64 << 20;

  const VolumeList volumes = RefreshVolumeList();
  const std::vector<Volume> usb = UsbVolumes(volumes);
  ASSERT_EQ(usb.size(), 2u);
  EXPECT_EQ(usb[0].usb_label, u"fs2:\\");
  EXPECT_EQ(usb[1].name, u"fs3:\\");
  EXPECT_EQ(usb[1].label, u"fs3:\\ [64 MB]");
  EXPECT_EQ(usb[1].usb_label, u"fs1:\\ [USB 64 MB]");
  EXPECT_FALSE(OpenVolumeFile(volumes, u"fs2:\\"));
}

TEST(Volumes, APathNeedsAnExistingVolumeAndABackslash) {
  EXPECT_EQ(ParseVolumeIndex(u"fs12:\\a.txt"), 12u);
  EXPECT_EQ(ParseVolumeIndex(u"fs:\\7"), 0u);
  Drive::AddDisk().Put(u"a", uefi::Bytes{1});
  const VolumeList volumes = RefreshVolumeList();
  EXPECT_TRUE(OpenVolumeFile(volumes, u"fs0:\\a"));
  for (const char16_t* path : {u"fs1:\\a", u"fs0:a", u"fs99999999999999999999999:\\a", u""})
    EXPECT_EQ(OpenVolumeFile(volumes, path).status(), EFI_INVALID_PARAMETER);
}

TEST(Volumes, AListingKeepsFoldersAndFilesThatMatchInCase) {
  Drive& stick = Drive::AddUsbStick();
  for (const char16_t* path : {u"d\\A.CMO", u"d\\b.cmo", u"d\\c.Cmo", u"d\\sub\\x"})
    stick.Put(path, uefi::Bytes{1});
  const auto listing = ListDirectory(RefreshVolumeList(), u"fs0:\\d\\", {u".CMO", u".cmo"});
  std::vector<std::u16string> names;
  for (const uefi::FileInfo& entry : listing.value_or({})) names.push_back(entry.name);
  EXPECT_THAT(names, testing::UnorderedElementsAre(u"..", u"A.CMO", u"b.cmo", u"sub"));
}

TEST(Volumes, AWriteReplacesTheWholeFileOrLeavesTheDriveAsItWas) {
  Drive& stick = Drive::AddUsbStick();
  stick.capacity = 100;
  stick.Put(u"old", uefi::Bytes(50, 1));
  const auto write = [](const char16_t* path, size_t size) {
    return WriteWholeFile(*OpenVolumeFile(RefreshVolumeList(), path, uefi::File::kCreate),
                          uefi::Bytes(size, 2));
  };
  EXPECT_TRUE(EFI_ERROR(write(u"fs0:\\old", 200)));
  EXPECT_TRUE(EFI_ERROR(write(u"fs0:\\new", 200)));
  EXPECT_EQ(stick.Get(u"old"), uefi::Bytes(50, 1));
  EXPECT_EQ(stick.Files().size(), 1u);
  EXPECT_EQ(write(u"fs0:\\old", 10), EFI_SUCCESS);
  EXPECT_EQ(stick.Get(u"old"), uefi::Bytes(10, 2));
}

TEST(Volumes, TrimCharacterTakesTheCharacterOffBothEnds) {
  struct Case {
    std::u16string text;
    char16_t c;
    std::u16string trimmed;
  };
  for (const auto& [text, c, trimmed] : std::vector<Case>{{u"  a b  ", u' ', u"a b"},
                                                          {u"\\\\EFI\\BOOT\\", u'\\', u"EFI\\BOOT"},
                                                          {u"    ", u' ', u""},
                                                          {u"", u' ', u""},
                                                          {u"ab", u' ', u"ab"}}) {
    std::u16string trimmed_here = text;
    TrimCharacter(trimmed_here, c);
    EXPECT_EQ(trimmed_here, trimmed);
  }
}

}  // namespace
}  // namespace utilities
