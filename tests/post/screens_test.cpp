#include <gmock/gmock.h>

#include <numeric>

#include "board/console/console_control.h"
#include "engine/engine_state.h"
#include "engine/hii_strings.h"
#include "platform/boot_logo.h"
#include "platform/oem_badging.h"
#include "platform/pointer_device.h"
#include "platform/post_signals.h"
#include "platform/post_ui_override.h"
#include "platform/setup_variable.h"
#include "post/picture/bmp.h"
#include "post/picture/bmp_header.h"
#include "post/screen/bgrt.h"
#include "post/screen/console.h"
#include "post/screen/logo.h"
#include "post/screen/placement.h"
#include "post/screen/secure_boot_notice.h"
#include "sandbox/firmware_volume.h"
#include "sandbox/keyboard.h"
#include "sandbox/run.h"
#include "strings/driver.h"
#include "tests/support/post_fixture.h"
#include "uefi/byte_reader.h"
#include "uefi/event.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/acpi_table.h"
#include "uefi/protocol/edid_active.h"
#include "uefi/protocol/hii_popup.h"

namespace post {
namespace {

using platform::Placement;
using platform::PostState;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kKeyLineGrey = 0x989898;

uefi::Bytes WhiteBmp(uint32_t width, uint32_t height) {
  const BmpHeader header = BmpHeader::TrueColor(width, height);
  uefi::Bytes file = uefi::ToBytes(uefi::BytesOf(header));
  file.resize(header.file_size, 0xFF);
  return file;
}

/// The one table that has been installed; empty when there is none.
uefi::Bytes acpi_table;
size_t acpi_installs = 0;

constexpr EFI_ACPI_TABLE_PROTOCOL kAcpi{
    [](auto*, const void* table, size_t size, size_t*) {
      EXPECT_TRUE(acpi_table.empty());
      ++acpi_installs;
      acpi_table = uefi::ToBytes({static_cast<const uint8_t*>(table), size});
      return EFI_SUCCESS;
    },
    [](auto*, size_t) {
      acpi_table.clear();
      return EFI_SUCCESS;
    }};

class PostScreens : public test::PostFixture {
 protected:
  void SetUp() override { uefi::Publish(&kAcpi); }

  void StartWithLogo(const uefi::Bytes& file) {
    StartDrivers();
    sandbox::RemoveFirmwareFile(platform::LogoFileGuid);
    sandbox::AddFirmwareSection(platform::LogoFileGuid, EFI_SECTION_RAW, file);
  }

  /// Connects a display whose monitor has that native resolution.
  void ConnectMonitor(uint32_t width, uint32_t height, uint32_t edid_size = 128) {
    static uint8_t edid[128];
    edid[24] = 2;
    edid[56] = width, edid[58] = width >> 8 << 4, edid[59] = height, edid[61] = height >> 8 << 4;
    static const EFI_EDID_ACTIVE_PROTOCOL monitor{edid_size, edid};
    display.Connect({{800, 600}, {2560, 1440}, {1024, 768}, {1280, 720}});
    EFI_HANDLE handle = display.handle();
    uefi::Install(handle, &monitor);
    ConnectConsoles();
  }

  /// The smallest rectangle around all pixels of a colour.
  PixelRect AreaOf(uint32_t color) const {
    size_t left = SIZE_MAX, top = SIZE_MAX, right = 0, bottom = 0;
    for (size_t y = 0; y < display.height(); ++y) {
      for (size_t x = 0; x < display.width(); ++x) {
        if (display.ColorAt(x, y) != color) continue;
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = y;
      }
    }
    return left == SIZE_MAX ? PixelRect{}
                            : PixelRect{left, top, right - left + 1, bottom - top + 1};
  }
};

TEST_F(PostScreens, TheLogoHidesTheMessagesUntilTab) {
  StartWithLogo(WhiteBmp(200, 100));
  ConnectConsoles();
  EXPECT_EQ(Manager().PostGetState(), PostState::LogoScreen);
  EXPECT_EQ(AreaOf(kWhite), (PixelRect{412, 243, 200, 100}));
  EXPECT_EQ(AreaOf(kKeyLineGrey).y, 768U - 60 - 18);
  EXPECT_FALSE(screen.Shows(u"Revision"));
  EXPECT_TRUE(acpi_table.empty());

  sandbox::QueueKey({u'\t', EFI_LEFT_SHIFT_PRESSED});
  sandbox::RunFor(uefi::Seconds(1));
  EXPECT_EQ(Manager().PostGetState(), PostState::TextScreen);
  EXPECT_NE(screen.Line(4).find(u"Revision"), std::u16string::npos);
  EXPECT_EQ(display.ColorAt(512, 293), 0U);
  EXPECT_NE(AreaOf(kWhite).width, 0U) << "the small logo";
  EXPECT_EQ(Manager().LeaveQuietBoot(), EFI_UNSUPPORTED);
}

TEST_F(PostScreens, TheConsoleInHandleIsFilledInOnlyWhenItIsMissing) {
  StartDrivers();
  sandbox::ConnectKeyboard();
  screen.Connect();
  display.Connect();
  EXPECT_NE(gST->ConsoleInHandle, gST->ConsoleOutHandle);

  gST->ConsoleInHandle = nullptr;
  board::InstallConsoleControl();
  EXPECT_EQ(gST->ConsoleInHandle, gST->ConsoleOutHandle);
  const uint32_t stored = std::exchange(gST->Hdr.CRC32, 0);
  gBS->CalculateCrc32(gST, gST->Hdr.HeaderSize, &gST->Hdr.CRC32);
  EXPECT_EQ(stored, gST->Hdr.CRC32);
}

TEST_F(PostScreens, ANativeLogoIsScaledAndHandedToTheOperatingSystem) {
  SetQuietBoot(2);
  StartWithLogo(WhiteBmp(1000, 500));
  ConnectMonitor(2560, 1440);
  EXPECT_EQ(AreaOf(kWhite), (PixelRect{768, 294, 1024, 512}));

  ClearBootLogoDisplayed();
  ClearBootLogoDisplayed();
  ASSERT_EQ(acpi_table.size(), 56U);
  EXPECT_EQ(std::accumulate(acpi_table.begin(), acpi_table.end(), 0) % 256, 0);
  EXPECT_EQ(uefi::ReadAt<uint32_t>(acpi_table, 48), 768U);
  EXPECT_EQ(uefi::ReadAt<uint32_t>(acpi_table, 52), 294U);
  const uint8_t* file = *uefi::ReadAt<const uint8_t*>(acpi_table, 40);
  const auto header = *uefi::ReadAt<BmpHeader>({file, sizeof(BmpHeader)});
  const auto picture = DecodeBmpToBlt({file, header.file_size});
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Pixels().size(), 1024U * 512);
  EXPECT_EQ(picture->Pixels().back().Red, 0xFF);

  // Another logo screen brings a table of its own in place of this one.
  ShowPostLogoScreen();
  ASSERT_EQ(acpi_table.size(), 56U);
  EXPECT_NE(*uefi::ReadAt<const uint8_t*>(acpi_table, 40), file);
  EXPECT_EQ(std::accumulate(acpi_table.begin(), acpi_table.end(), 0) % 256, 0);
  RemoveBgrt();
  EXPECT_TRUE(acpi_table.empty());
}

TEST_F(PostScreens, EnteringSetupTellsTheOperatingSystemThatTheLogoHasGone) {
  SetQuietBoot(2);
  StartWithLogo(WhiteBmp(100, 50));
  ConnectMonitor(2560, 1440);
  AddBootOption(1);
  ASSERT_FALSE(acpi_table.empty());
  static size_t installs_in_setup;
  installs_in_setup = acpi_installs;
  const auto watch = uefi::Event::OnProtocol(platform::SetupReturnedSignal, [](EFI_EVENT, void*) {
    installs_in_setup = acpi_installs - installs_in_setup;
  });
  sandbox::QueueKey(SCAN_DELETE);
  StartPost();
  ASSERT_TRUE(sandbox::RunToEnd());
  EXPECT_EQ(installs_in_setup, 1U);
}

static_assert(BmpHeader::TrueColor(5, 2).image_size == (3 * 5 + 5 % 4) * 2);

TEST_F(PostScreens, AMonitorWithoutItsNativeModeGetsOneOfItsProportions) {
  SetQuietBoot(2);
  ConnectMonitor(1920, 1080);
  EXPECT_EQ(display.width(), 1280U);
}

TEST_F(PostScreens, AShortEdidIsNotRead) {
  SetQuietBoot(2);
  ConnectMonitor(2560, 1440, 60);
  EXPECT_EQ(display.width(), 1024U);
}

TEST_F(PostScreens, ALargeLogoGetsALargerModeAndBadgesTheirCorners) {
  static constexpr EFI_OEM_BADGING_PROTOCOL kBadges{[](auto*, uint32_t* instance, uint32_t*,
                                                       uint8_t** image, size_t* size,
                                                       Placement* placement, size_t* x, size_t* y) {
    if ((*instance)++ > 0) return EFI_NOT_FOUND;
    auto file = uefi::PoolBuffer::CopyOf(WhiteBmp(10, 10));
    *size = file->size(), *image = file->release();
    *placement = Placement::LowerRight, *x = 4, *y = 8;
    return EFI_SUCCESS;
  }};
  uefi::Publish(&kBadges);
  StartWithLogo(WhiteBmp(1000, 700));
  ConnectConsoles({{800, 600}, {1024, 768}, {1920, 1080}});
  EXPECT_EQ(AreaOf(kWhite), (PixelRect{12, 34, 1020 - 12, 760 - 34}));
}

TEST_F(PostScreens, ADamagedLogoIsLeftOutAndPostGoesOn) {
  uefi::Bytes damaged = WhiteBmp(200, 100);
  damaged.resize(1000);
  StartWithLogo(damaged);
  AddBootOption(1);
  StartPost();
  EXPECT_EQ(AreaOf(kWhite).width + AreaOf(kKeyLineGrey).width, 0U);
  ASSERT_TRUE(sandbox::RunToEnd());
  EXPECT_THAT(started, testing::ElementsAre(1));
}

TEST_F(PostScreens, TheSetupKeyHintIsAPictureOnAHugeScreenAndCanBeHidden) {
  ConnectConsoles({{3840, 2160}});
  EXPECT_GT(AreaOf(kKeyLineGrey).width, 1000U);
  platform::SIBoardItemControl::kVariable.WriteAs(platform::SIBoardItemControl{});
  HideUhdPostImage();
  EXPECT_LT(AreaOf(kKeyLineGrey).y, 2160U / 2);
}

TEST_F(PostScreens, TheIntegratorCanHideTheSetupKeyLine) {
  platform::SIBoardItemControl::kVariable.WriteAs(platform::SIBoardItemControl{});
  StartWithLogo(WhiteBmp(8, 8));
  ConnectConsoles();
  EXPECT_EQ(AreaOf(kKeyLineGrey), PixelRect{});
}

TEST_F(PostScreens, AnotherDriversPictureIsClippedAtTheEdge) {
  static const uefi::Bytes file = WhiteBmp(30, 20);
  static constexpr platform::LogoImageProtocol kProvider{
      [](auto*) { return EFI_ABORTED; },
      [](auto*, intptr_t* x, intptr_t* y, const uint8_t** image) {
        *x = -10, *y = 760, *image = file.data();
        return EFI_SUCCESS;
      }};
  uefi::Publish(&kProvider);
  display.Connect({{1024, 768}});
  EXPECT_EQ(ShowLogoImageProtocolPicture(), EFI_ABORTED);
  EXPECT_EQ(AreaOf(kWhite), (PixelRect{0, 760, 20, 8}));
}

TEST_F(PostScreens, AnotherDriverHearsThatItsPictureIsDoneWithWhateverItGave) {
  static size_t done;
  static EFI_STATUS given;
  static constexpr platform::LogoImageProtocol kProvider{
      [](auto*) {
        ++done;
        return EFI_SUCCESS;
      },
      [](auto*, intptr_t*, intptr_t*, const uint8_t** image) {
        *image = nullptr;
        return given;
      }};
  uefi::Publish(&kProvider);
  display.Connect({{1024, 768}});
  for (const EFI_STATUS status : {EFI_NOT_FOUND, EFI_SUCCESS}) {
    done = 0;
    given = status;
    EXPECT_EQ(ShowLogoImageProtocolPicture(), EFI_SUCCESS);
    EXPECT_EQ(done, 1U);
  }
}

TEST_F(PostScreens, OnlyARawSectionOfAFirmwareFileIsRead) {
  constexpr EFI_GUID kFreeformOnly{
      0x3C1A7B0E, 0x5D2F, 0x4A61, {0x9E, 0x10, 0x2B, 0x7C, 0x44, 0x51, 0x0D, 0x86}};
  constexpr EFI_GUID kRawToo{
      0x3C1A7B0F, 0x5D2F, 0x4A61, {0x9E, 0x10, 0x2B, 0x7C, 0x44, 0x51, 0x0D, 0x86}};
  const uefi::Bytes tagged{1, 2, 3};
  const uefi::Bytes raw{7, 8};
  sandbox::AddFirmwareSection(kFreeformOnly, EFI_SECTION_FREEFORM_SUBTYPE_GUID, tagged);
  sandbox::AddFirmwareSection(kRawToo, EFI_SECTION_FREEFORM_SUBTYPE_GUID, tagged);
  sandbox::AddFirmwareSection(kRawToo, EFI_SECTION_RAW, raw);

  EXPECT_EQ(ReadFvFileRawSection(kFreeformOnly).status(), EFI_NOT_FOUND);
  const auto section = ReadFvFileRawSection(kRawToo);
  ASSERT_TRUE(section);
  EXPECT_THAT(section->bytes(), testing::ElementsAreArray(raw));
  sandbox::RemoveFirmwareFile(kFreeformOnly);
  sandbox::RemoveFirmwareFile(kRawToo);
}

TEST(ScaleImage, MixesTheNeighbouringPixels) {
  const Pixel source[] = {{0, 0, 0, 0}, {200, 0, 0, 0}, {0, 100, 0, 0}, {200, 100, 0, 0}};
  Pixel target[16] = {};
  ScaleImage({source, {2, 2}}, target, {4, 4});
  EXPECT_EQ(target[5], (Pixel{100, 50, 0, 0}));
  EXPECT_EQ(target[15], source[3]);
}

TEST_F(PostScreens, TheProgressBarFillsStepByStep) {
  StartWithLogo(WhiteBmp(8, 8));
  ConnectConsoles();
  EXPECT_EQ(Manager().PostAdvanceProgressBar(), EFI_UNSUPPORTED);
  EXPECT_EQ(Manager().PostInitProgressBar(10, 20, 103, 12, 0), EFI_INVALID_PARAMETER);
  ASSERT_EQ(Manager().PostInitProgressBar(10, 20, 103, 12, 4), EFI_SUCCESS);
  Manager().PostAdvanceProgressBar();
  EXPECT_EQ(AreaOf(0xC0C0C0), (PixelRect{10, 20, 100, 12}));
  EXPECT_EQ(std::pair(display.ColorAt(34, 26), display.ColorAt(35, 26)), std::pair(0xC0C0C0U, 0U));
}

TEST_F(PostScreens, AScrolledRowKeepsItsColoursBeyondTheNextMessage) {
  SetQuietBoot(0);
  ConnectConsoles();
  Manager().PostSetAttribute(0x1E);
  for (int line = 0; line < 30; ++line) Manager().PostShowMessage(std::u16string(60, u'x').c_str());
  Manager().PostSetAttribute(0x2F);
  Manager().PostShowMessage(u"end");
  const size_t row = 24;
  EXPECT_EQ(screen.Line(row), u"end");
  EXPECT_EQ(screen.At(0, row).attribute, 0x2F);
  EXPECT_EQ(screen.At(40, row).attribute, 0x1E);
}

TEST_F(PostScreens, ThePointerIsAwaitedBesideTheConsolesButNotNeededByThem) {
  SetQuietBoot(0);
  ConnectConsoles();
  constexpr uint32_t kConsoles =
      kGraphicsOutputArrived | kConsoleControlArrived | kTextInputArrived | kTextOutputArrived;
  EXPECT_EQ(ConsoleArrivalBits(), kConsoles);
  EXPECT_EQ(Manager().PostGetState(), PostState::TextScreen);
  static platform::PointerDeviceProtocol pointer{};
  uefi::Publish(&pointer);
  EXPECT_EQ(ConsoleArrivalBits(), kConsoles | kPointerDeviceArrived);
}

TEST_F(PostScreens, MessagesScrollBeneathTheSmallLogo) {
  SetQuietBoot(0);
  ConnectConsoles();
  for (int line = 1; line <= 40; ++line)
    Manager().PostShowMessage(uefi::Format(u"Line %d", line).c_str());
  Manager().PostShowMessage((u"A\rB\r\n" + std::u16string(81, u'c')).c_str());
  Manager().PostShowMessage(u"End");
  EXPECT_EQ(screen.Line(3), u"");
  EXPECT_EQ(screen.Line(4), u"Line 24");
  EXPECT_EQ(screen.Line(20) + screen.Line(21) + screen.Line(23) + screen.Line(24), u"Line 40BcEnd");
}

TEST_F(PostScreens, TextAtTheCursorGoesOnWhereItEnded) {
  SetQuietBoot(0);
  ConnectConsoles();
  auto& manager = Manager();
  EXPECT_EQ(manager.PostSetCursor(80, 0), EFI_UNSUPPORTED);
  EXPECT_EQ(manager.PostShowMessageWithAttribute(u"x", 0), EFI_UNSUPPORTED);
  manager.PostSetCursor(76, 15);
  manager.PostSetAttribute(0x1E);
  for (const char16_t* text : {u"ab", u"cd", u"no room"})
    manager.PostShowMessageWithAttribute(text, 1);
  EXPECT_EQ(screen.Line(15).substr(76) + screen.Line(16), u"abcdno room");
  EXPECT_EQ(screen.At(0, 16).attribute, 0x1E);
  size_t column = 0, row = 0;
  manager.PostGetCursor(&column, &row);
  EXPECT_EQ(std::pair(column, row), std::pair(7UL, 16UL));
}

TEST_F(PostScreens, BoxesOverTheTextScreenLeaveItAsItWas) {
  SetQuietBoot(0);
  ConnectConsoles();
  const std::u16string before = screen.Text();
  const auto pixels = display.pixels();
  sandbox::Start(
      [] { Manager().PostMessageBox(u"T", u"Hello", platform::MessageBoxType::Ok, nullptr); });
  EXPECT_TRUE(screen.Shows(u"Hello"));
  sandbox::Press(u'\r');
  EXPECT_EQ(screen.Text(), before);
  EXPECT_TRUE(display.pixels() == pixels);

  ShowSecureBootViolation(EFI_NOT_FOUND);
  sandbox::Start([] { ShowSecureBootViolation(EFI_ACCESS_DENIED); });
  EXPECT_TRUE(screen.Shows(u"Secure Boot Violation"));
  sandbox::Press(u'\r');
  EXPECT_FALSE(screen.Shows(u"Secure Boot"));
  EXPECT_EQ(Manager().PostGetState(), PostState::TextScreen);
}

TEST_F(PostScreens, AnotherDriverAsksThroughThePopupInterfaceInTheMessageBox) {
  SetQuietBoot(0);
  ConnectConsoles();
  auto* popup = uefi::Locate<EFI_HII_POPUP_PROTOCOL>();
  ASSERT_NE(popup, nullptr);
  static EFI_HII_POPUP_SELECTION selection;
  const auto ask = [popup](auto style, auto type, EFI_HII_HANDLE strings, uint16_t message) {
    return popup->CreatePopup(popup, static_cast<EFI_HII_POPUP_STYLE>(style),
                              static_cast<EFI_HII_POPUP_TYPE>(type), strings, message, &selection);
  };
  const EFI_HII_HANDLE own = engine::OwnHiiHandle;
  EXPECT_EQ(ask(3, EfiHiiPopupTypeOk, own, str::ClearOld), EFI_INVALID_PARAMETER);
  EXPECT_EQ(ask(EfiHiiPopupStyleInfo, 4, own, str::ClearOld), EFI_INVALID_PARAMETER);
  EXPECT_EQ(ask(EfiHiiPopupStyleInfo, EfiHiiPopupTypeOk, nullptr, str::ClearOld),
            EFI_INVALID_PARAMETER);
  EXPECT_EQ(ask(EfiHiiPopupStyleInfo, EfiHiiPopupTypeOk, own, 0), EFI_INVALID_PARAMETER);

  const struct {
    EFI_HII_POPUP_TYPE type;
    sandbox::Key key;
    EFI_HII_POPUP_SELECTION selection;
  } answers[] = {
      {EfiHiiPopupTypeYesNo, u'\r', EfiHiiPopupSelectionYes},
      {EfiHiiPopupTypeYesNo, SCAN_ESC, EfiHiiPopupSelectionNo},
      {EfiHiiPopupTypeOkCancel, SCAN_ESC, EfiHiiPopupSelectionCancel},
      {EfiHiiPopupTypeYesNoCancel, SCAN_ESC, EfiHiiPopupSelectionCancel},
  };
  for (const auto& answer : answers) {
    selection = EfiHiiPopupSelectionOk;
    static EFI_STATUS status;
    sandbox::Start([&] { status = ask(EfiHiiPopupStyleWarning, answer.type, own, str::ClearOld); });
    EXPECT_TRUE(screen.Shows(engine::OwnText(str::WarningTitle)));
    EXPECT_TRUE(screen.Shows(u"Clear Old"));
    sandbox::Press(answer.key);
    EXPECT_EQ(status, EFI_SUCCESS);
    EXPECT_EQ(selection, answer.selection) << answer.type;
  }
}

TEST_F(PostScreens, AnOverrideDriverGetsTheDialogsAndTheState) {
  static const PostState* state = nullptr;
  static platform::PostUiOverrideProtocol ui{};
  ui.Initialize = [](EFI_HANDLE, EFI_SYSTEM_TABLE*) { return EFI_SUCCESS; };
  ui.SetItem = [](platform::OverrideItem item, uint8_t, void*, void* b) {
    if (item == platform::OverrideItem::PostState) state = static_cast<PostState*>(b);
    return EFI_SUCCESS;
  };
  ui.InfoBox = [](const char16_t*, const char16_t*, size_t seconds, EFI_EVENT*) {
    return seconds == 5 && *state == PostState::LogoScreen ? EFI_ABORTED : EFI_SUCCESS;
  };
  uefi::Publish(&ui);
  StartDrivers();
  EXPECT_EQ(Manager().PostInfoBox(u"T", u"M", 5, nullptr), EFI_NOT_READY);
  ConnectConsoles();
  EXPECT_EQ(Manager().PostInfoBox(u"T", u"M", 5, nullptr), EFI_ABORTED);
  EXPECT_EQ(Manager().PostShowMenu(nullptr, 0, 0, nullptr, 0, nullptr), EFI_NOT_READY);
}

}  // namespace
}  // namespace post
