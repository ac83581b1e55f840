/*
 * Launches boot options and files from simulated drives and checks which images ran, what state
 * they saw and which status and error codes came back. Images made by `Loader` add their name to
 * `started` and return a chosen status, so the list shows both the choice and the order of the
 * launches. `Launch` takes the route by option number, while `LaunchBootOption` goes by the index
 * of a menu entry, and the two behave differently in places. The fixture starts the engine and
 * connects a text screen before each test.
 */
#include "post/boot/launcher.h"

#include <gmock/gmock.h>

#include "engine/post_context.h"
#include "platform/boot_manager.h"
#include "post/boot/boot_options.h"
#include "sandbox/drive.h"
#include "sandbox/firmware_volume.h"
#include "sandbox/handles.h"
#include "sandbox/images.h"
#include "sandbox/machine.h"
#include "sandbox/text_console.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/load_options.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/disk_io.h"
#include "uefi/protocol/loaded_image.h"
#include "uefi/protocol/usb_io.h"
#include "uefi/text.h"

namespace post {
namespace {

using namespace test;
using sandbox::Drive;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using uefi::DevicePath;

// The expected lists compare the whole vector, so a test relies on it being empty at the start.
std::vector<std::string> started;

uefi::Bytes Loader(std::string name, EFI_STATUS result = EFI_SUCCESS) {
  // The name and status are captured by value, because the image runs long after `Loader` has
  // returned.
  return sandbox::MakeImage([=](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    started.push_back(name);
    return result;
  });
}

/// Launches a path as the machine's only boot option.
EFI_STATUS Launch(const DevicePath& path, uefi::Bytes data = {}) {
  StoreOption(u"Boot0007", {.path = path, .data = std::move(data)});
  // The options must be loaded again after each store, or the launch would still see the previous
  // content of option 7.
  LoadBootOptions();
  return LaunchBootOptionByNumber(7);
}

std::vector<uint32_t> ErrorCodes() {
  std::vector<uint32_t> codes;
  for (const auto& [type, value] : sandbox::ReportedStatusCodes()) {
    // Reports of other types are passed over, so an empty result does not mean that nothing was
    // reported.
    if (type == 0x80000002) codes.push_back(value);
  }
  return codes;
}

class Launcher : public ::testing::Test {
  void SetUp() override {
    StartEngine();
    sandbox::TextScreen().Connect();
  }
};

TEST_F(Launcher, AShortFormOptionRunsAtApplicationLevelWithItsOptionsAndBootCurrent) {
  // The same file on another disk shows that the partition node picks the disk, and not the first
  // file with a matching name.
  Drive::AddDisk(0).Put(u"\\os.efi", Loader("wrong disk"));
  Drive& disk = Drive::AddDisk(1);
  disk.Put(u"\\os.efi", sandbox::MakeImage([](EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
             const auto* loaded = uefi::ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(image);
             // The options are raw bytes without a terminator, so the string needs the explicit
             // size, here 5.
             started.emplace_back(static_cast<const char*>(loaded->LoadOptions),
                                  loaded->LoadOptionsSize);
             EXPECT_EQ(*uefi::kBootCurrent.ReadAs<uint16_t>(), 7);
             EXPECT_EQ(uefi::CurrentTpl(), TPL_APPLICATION);
             EXPECT_EQ(engine::post_context.PostState, platform::PostState::Booting);
             EXPECT_EQ(sandbox::TimesInstalled(platform::BeforeImageStartSignal), 1u);
             return EFI_SUCCESS;
           }));
  const DevicePath path =
      DevicePath().Append(*disk.path().Find<uefi::HardDriveNode>()).AppendFile(u"\\os.efi");

  // The launch starts at a raised level, so the launcher has to lower it for the image, which
  // checks for `TPL_APPLICATION`, and raise it again before returning.
  const uefi::RaisedTpl in_notification(TPL_CALLBACK);
  EXPECT_EQ(Launch(path, {'q', 'u', 'i', 'e', 't'}), EFI_SUCCESS);

  // This also proves that the image ran; without it, the expectations inside the image would be
  // skipped unnoticed.
  EXPECT_THAT(started, ElementsAre("quiet"));
  EXPECT_EQ(uefi::CurrentTpl(), TPL_CALLBACK);
  EXPECT_FALSE(uefi::kBootCurrent.Exists());
  EXPECT_NE(engine::post_context.PostState, platform::PostState::Booting);
  EXPECT_EQ(sandbox::TimesInstalled(platform::AfterImageReturnSignal), 1u);
}

TEST_F(Launcher, EachFailureHasItsStatusAndItsCode) {
  Drive& disk = Drive::AddDisk();
  disk.Put(u"\\bad.efi", Loader("bad", EFI_ABORTED));
  // Nothing has been loaded yet, so even index 0 has no entry.
  EXPECT_EQ(LaunchBootOption(0), EFI_NOT_FOUND);
  EXPECT_EQ(Launch(DevicePath(disk.path()).AppendFile(u"\\missing.efi")), EFI_NOT_FOUND);
  EXPECT_EQ(Launch(DevicePath().Append(uefi::HardDriveNode{9, 0, 0, {9}, 2, 2})), EFI_NOT_FOUND);
  EXPECT_EQ(Launch(DevicePath(disk.path()).AppendFile(u"\\bad.efi")), EFI_ABORTED);
  EXPECT_EQ(LaunchBootOptionByNumber(8), EFI_NOT_FOUND);
  // Option 7 is the one loaded entry, so index 1 is just past the end; this gives another status
  // than index 0 did with an empty list.
  EXPECT_EQ(LaunchBootOption(1), EFI_OUT_OF_RESOURCES);
  // Six launches fail but three codes are reported, so a failing status does not imply a code.
  EXPECT_THAT(ErrorCodes(), ElementsAre(0x03051002, 0x03051002, 0x03051003));
}

TEST_F(Launcher, AVolumeAloneBootsItsDefaultFile) {
  Drive& stick = Drive::AddUsbStick();
  stick.Put(kDefaultBootFile, Loader("default"));
  // The path ends at the volume and names no file, which makes the launcher add
  // `kDefaultBootFile`.
  EXPECT_EQ(Launch(stick.path()), EFI_SUCCESS);
  EXPECT_THAT(started, ElementsAre("default"));
}

TEST_F(Launcher, AUsbOptionFindsAnyStickThatItsNodeDescribes) {
  static EFI_USB_IO_PROTOCOL usb{};
  static EFI_DISK_IO_PROTOCOL disk_io{};
  usb.UsbGetDeviceDescriptor = [](auto*, EFI_USB_DEVICE_DESCRIPTOR* device) {
    device->IdVendor = 0x1234;
    device->IdProduct = 0x5678;
    device->StrSerialNumber = 3;
    return EFI_SUCCESS;
  };
  // The size is in bytes, so a list with one language has the size 2.
  usb.UsbGetSupportedLanguages = [](auto*, uint16_t** languages, uint16_t* size) {
    static uint16_t english = 0x409;
    *languages = &english;
    *size = sizeof(english);
    return EFI_SUCCESS;
  };
  // The text comes from the pool and is released to the caller, who has to free it under the rules
  // of this protocol.
  usb.UsbGetStringDescriptor = [](auto*, uint16_t, uint8_t, char16_t** text) {
    *text = uefi::CopyTextToPool(u"A").release();
    return EFI_SUCCESS;
  };
  Drive& partition = Drive::AddUsbStick();
  partition.Put(kDefaultBootFile, Loader("stick"));
  EFI_HANDLE device = nullptr;
  uefi::Install(device, &usb);
  uefi::Install(device, &disk_io);
  void* opened = nullptr;
  // Opening the device on behalf of the partition records it as a child, which ties the USB device
  // to the volume with the boot file.
  gBS->OpenProtocol(device, &disk_io.kGuid, &opened, sandbox::FirmwareVolume(), partition.handle(),
                    EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER);

  using uefi::NodeKind;
  const auto launch = [](NodeKind kind, const uefi::Bytes& fields) {
    return Launch(DevicePath().Append(kind, fields));
  };
  // The first two bytes are the vendor 0x1234, low byte first. The 0xFF bytes after it match any
  // product, class, subclass and protocol.
  EXPECT_EQ(launch(NodeKind::UsbClass, {0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), EFI_SUCCESS);
  // The vendor 0x1235 is wrong, and the wildcards behind it do not make up for that.
  EXPECT_EQ(launch(NodeKind::UsbClass, {0x35, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), EFI_NOT_FOUND);
  EXPECT_EQ(launch(NodeKind::UsbWwid, {0, 0, 0x34, 0x12, 0x78, 0x56, 'A', 0}), EFI_SUCCESS);
  EXPECT_EQ(launch(NodeKind::UsbWwid, {0, 0, 0x34, 0x12, 0x78, 0x56, 'B', 0}), EFI_NOT_FOUND);
  // A node without a serial number does not match a device that has one.
  EXPECT_EQ(launch(NodeKind::UsbWwid, {0, 0, 0x34, 0x12, 0x78, 0x56}), EFI_NOT_FOUND);
}

TEST_F(Launcher, AFileIsTriedOnEveryVolumeUntilOneSucceedsWithoutErrorCodes) {
  // There is no volume at all yet.
  EXPECT_EQ(LaunchFileOnAnyVolume(u"\\tool.efi"), EFI_UNSUPPORTED);
  Drive::AddDisk(0);
  Drive::AddDisk(1).Put(u"\\tool.efi", Loader("failing", EFI_ABORTED));
  Drive::AddDisk(2).Put(u"\\tool.efi", Loader("good"));
  Drive::AddDisk(3).Put(u"\\tool.efi", Loader("too late"));
  constexpr EFI_GUID kShell = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;
  sandbox::AddFirmwareSection(kShell, EFI_SECTION_PE32, Loader("shell"));

  EXPECT_EQ(LaunchFileOnAnyVolume(u"\\tool.efi"), EFI_SUCCESS);
  EXPECT_EQ(LaunchFvFile(kShell), EFI_SUCCESS);
  // Disk 0 lacks the file, disk 1 fails and disk 2 succeeds, so disk 3 is never tried.
  EXPECT_THAT(started, ElementsAre("failing", "good", "shell"));
  EXPECT_THAT(ErrorCodes(), IsEmpty());
}

TEST_F(Launcher, AMenuEntryRunsUnderTheLaunchMarker) {
  Drive& disk = Drive::AddDisk();
  disk.Put(kDefaultBootFile, sandbox::MakeImage([](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
             return uefi::IsInstalled(platform::BootLaunchMarkerProtocol) ? EFI_SUCCESS
                                                                          : EFI_ABORTED;
           }));
  // The image succeeds only if the marker is installed. A launch by number runs without it, and a
  // launch by menu index has it for as long as the image runs.
  EXPECT_EQ(Launch(disk.path()), EFI_ABORTED);
  EXPECT_EQ(LaunchBootOption(0), EFI_SUCCESS);
  EXPECT_FALSE(uefi::IsInstalled(platform::BootLaunchMarkerProtocol));
}

TEST_F(Launcher, AFastBootIsHandedToTheBoardInsteadOfTheImage) {
  Drive& disk = Drive::AddDisk();
  disk.Put(kDefaultBootFile, Loader("image"));
  engine::post_context.BootFlowRequest = platform::BootFlow::FastBoot;
  // The fast boot has no starter to go to at this point, and the launcher does not fall back to
  // the image.
  EXPECT_EQ(Launch(disk.path()), EFI_UNSUPPORTED);

  static constexpr platform::BootFlowStartProtocol kStarter{
      [] { return uefi::kBootCurrent.Exists() ? EFI_ABORTED : EFI_SUCCESS; }};
  uefi::Publish(&kStarter);
  // The starter returns this status only if `BootCurrent` exists, so the result shows that the
  // variable was set before the call and that the status is passed on.
  EXPECT_EQ(Launch(disk.path()), EFI_ABORTED);
  EXPECT_THAT(started, IsEmpty());
}

TEST_F(Launcher, TheNamedBootManagerOfEachFixedDiskStartsFirstUnlessItsNameIsTooLong) {
  static std::u16string name = u"Vendor";
  static constexpr platform::OsBootDirectoryProtocol kDirectory{
      nullptr, [] { return true; },
      [](platform::OsBootDirectory* directory) {
        directory->valid = 1;
        // `copy` stops at the end of the array and writes no terminator, so the long name cannot
        // overrun the directory.
        name.copy(directory->name, std::size(directory->name));
        return EFI_SUCCESS;
      }};
  uefi::Publish(&kDirectory);
  Drive& stick = Drive::AddUsbStick();
  stick.Put(kDefaultBootFile, Loader("option"));
  stick.Put(u"EFI\\Vendor\\Boot\\bootmgfw.efi", Loader("removable"));
  Drive& disk = Drive::AddDisk();
  disk.Put(u"EFI\\Vendor\\Boot\\bootmgfw.efi", Loader("direct"));
  Launch(stick.path());

  name.assign(100, u'x');
  // The file does exist under the long name, so its absence from `started` comes from the name's
  // length.
  disk.Put(u"EFI\\" + name + u"\\Boot\\bootmgfw.efi", Loader("too long"));
  Launch(stick.path());
  // The first launch runs the disk's file and then goes on to the option even though that file
  // succeeded. The second runs the option alone, and the removable stick's own copy is never
  // started.
  EXPECT_THAT(started, ElementsAre("direct", "option", "option"));
}

}  // namespace
}  // namespace post
