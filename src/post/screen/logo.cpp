#include "post/screen/logo.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/hii_font.h"
#include "engine/hii_protocols.h"
#include "engine/post_context.h"
#include "platform/boot_logo.h"
#include "platform/oem_badging.h"
#include "platform/setup_variable.h"
#include "post/picture/bmp.h"
#include "post/picture/bmp_header.h"
#include "post/picture/jpeg.h"
#include "post/screen/bgrt.h"
#include "post/screen/placement.h"
#include "post/screen/quiet_boot.h"
#include "uefi/byte_reader.h"
#include "uefi/firmware_volume.h"
#include "uefi/handle.h"

namespace post {
namespace {

using platform::Placement;

constexpr char16_t kSetupKeyLine[] = u"Please press DEL or F2 to enter UEFI BIOS setting";
constexpr intptr_t kSetupKeyLineMargin = 60;
constexpr Pixel kGrey = {0x98, 0x98, 0x98, 0};
constexpr Pixel kBlack = {0, 0, 0, 0};
constexpr PixelSize kUhd = {3840, 2160};

/// How a picture and the screen are made to suit each other.
enum class Fit {
  None,          ///< A picture larger than the screen is left out.
  ChangeMode,    ///< The same, after trying the mode nearest to the picture's size.
  ScalePicture,  ///< The picture gets the logo's share of the screen.
};

ImageView ViewOf(const Picture& picture) {
  return {picture.Pixels(), {picture.width, picture.height}};
}

bool Exceeds(PixelSize image, PixelSize screen) {
  return image.width > screen.width || image.height > screen.height;
}

PixelRect Union(PixelRect a, PixelRect b) {
  if (a.width == 0 || b.width == 0) return a.width == 0 ? b : a;
  const size_t x = std::min(a.x, b.x);
  const size_t y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.width, b.x + b.width) - x,
          std::max(a.y + a.height, b.y + b.height) - y};
}

PixelRect PlaceScaled(ImageView image, ImagePosition position, PixelSize screen) {
  const PixelSize size = LogoSizeFor(image.size, screen);
  auto scaled = Picture::Create(size.width, size.height);
  if (scaled) {
    ScaleImage(image, scaled->Pixels(), size);
    image = ViewOf(*scaled);
  }
  if (position.placement == Placement::UpperCenter) {
    position.y = GoldenSectionTop(screen.height, image.size.height);
  }
  return PlaceImage(image, position);
}

/// Draws a BMP or JPEG file and returns the part of the screen that it covers.
uefi::Result<PixelRect> ShowLogo(uefi::ByteView file, ImagePosition position, Fit fit) {
  if (!FindGraphicsOutput() || !(IsBmp(file) || IsJpeg(file))) return uefi::Error{EFI_UNSUPPORTED};
  const auto picture = IsBmp(file) ? DecodeBmpToBlt(file) : DecodeJpegToBlt(file);
  if (!picture) return picture.error();
  const ImageView image = ViewOf(*picture);

  const auto screen = [] { return GetGopModeSize().value_or(PixelSize{}); };
  if (fit == Fit::ChangeMode && Exceeds(image.size, screen())) SetClosestGraphicsMode(image.size);
  LogoResolution = screen();
  if (fit == Fit::ScalePicture) return PlaceScaled(image, position, screen());
  return Exceeds(image.size, screen()) ? PixelRect{} : PlaceImage(image, position);
}

/// The pictures of the logo screen, as far as they have been drawn.
class LogoGroup {
 public:
  explicit LogoGroup(bool native) : native_(native) {}

  void Show(uefi::ByteView file, ImagePosition position) {
    const Fit fit = native_ ? Fit::ScalePicture : first_ ? Fit::ChangeMode : Fit::None;
    const auto covered = ShowLogo(file, position, fit);
    first_ = false;
    failed_ |= !covered;
    bounds_ = Union(bounds_, covered.value_or({}));
  }

  void ShowBadges(EFI_OEM_BADGING_PROTOCOL& provider) {
    for (uint32_t instance = 0;;) {
      uefi::PoolPtr<uint8_t> file;
      uint32_t format = 0;
      Placement placement{};
      size_t size = 0, x = 0, y = 0;
      if (EFI_ERROR(provider.GetImage(&provider, &instance, &format, file.out(), &size, &placement,
                                      &x, &y))) {
        return;
      }
      Show({file.get(), file ? size : 0},
           {placement, static_cast<intptr_t>(x), static_cast<intptr_t>(y)});
    }
  }

  bool failed() const { return failed_; }
  PixelRect bounds() const { return bounds_; }

 private:
  bool native_;
  bool first_ = true;
  bool failed_ = false;
  PixelRect bounds_;
};

bool IsUhdScreen() {
  const std::optional<PixelSize> screen = GetGopModeSize();
  return screen && (screen->width >= kUhd.width || screen->height >= kUhd.height);
}

bool IsSetupKeyLineUnwanted() {
  const auto control = platform::ReadBoardItemControl();
  return control && !control->show_setup_key_line;
}

void DrawSetupKeyLine(const char16_t* text) {
  if (IsUhdScreen()) return;
  PostDrawGraphicText(text, 0, kSetupKeyLineMargin, Placement::LowerCenter, kGrey, kBlack);
}

/// Returns the part of the screen that the picture covers.
PixelRect DrawUhdPostImage() {
  if (!IsUhdScreen()) return {};
  const auto file = ReadFvFileRawSection(platform::UhdPostImageFileGuid);
  if (!file) return {};
  return ShowLogo(*file, {Placement::LowerCenter}, Fit::ChangeMode).value_or({});
}

constinit PixelRect uhd_image_bounds;

}  // namespace

uefi::Result<uefi::PoolBuffer> ReadFvFileRawSection(const EFI_GUID& file) {
  for (EFI_HANDLE volume : uefi::HandlesWith<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    uefi::Result<uefi::PoolBuffer> section =
        uefi::ReadFirmwareSection(volume, file, EFI_SECTION_RAW);
    if (section || section.status() == EFI_BUFFER_TOO_SMALL) return section;
  }
  return uefi::Error{EFI_NOT_FOUND};
}

void ShowPostLogoScreen() {
  const auto file = ReadFvFileRawSection(platform::LogoFileGuid);
  const bool native = file && ReadQuietBootSetting() == QuietBootSetting::NativeLogo;
  if (native) SetModeFromEdid();

  LogoGroup pictures(native);
  if (file) pictures.Show(*file, {native ? Placement::UpperCenter : Placement::Center});
  for (EFI_HANDLE handle : uefi::HandlesWith<EFI_OEM_BADGING_PROTOCOL>()) {
    pictures.ShowBadges(*uefi::ProtocolOn<EFI_OEM_BADGING_PROTOCOL>(handle));
  }
  if (pictures.failed()) return;

  if (native && pictures.bounds().width != 0) PublishBgrt(pictures.bounds());
  DrawSetupKeyLine(kSetupKeyLine);
  LogoResolution = GetGopModeSize().value_or(PixelSize{});
}

void HideSetupKeyLine() {
  if (!IsSetupKeyLineUnwanted()) return;
  DrawSetupKeyLine(std::u16string(std::size(kSetupKeyLine), u' ').c_str());
}

void ShowUhdPostImage() { uhd_image_bounds = DrawUhdPostImage(); }

void HideUhdPostImage() {
  if (uhd_image_bounds.width != 0 && IsSetupKeyLineUnwanted())
    FillGopRect(uhd_image_bounds, kBlack);
}

EFI_STATUS ShowLogoImageProtocolPicture() {
  auto* provider = uefi::Locate<platform::LogoImageProtocol>();
  if (!provider) return EFI_NOT_FOUND;
  ImagePosition position{Placement::Custom};
  const uint8_t* file = nullptr;
  const EFI_STATUS status = provider->GetPicture(provider, &position.x, &position.y, &file);

  // The provider gives no size, so the file's own word is taken for it. Whatever it gave, it is
  // told that its picture is done with.
  if (!EFI_ERROR(status) && file && IsBmp({file, sizeof(BmpHeader)}) && FindGraphicsOutput()) {
    const auto header = uefi::ReadAt<BmpHeader>({file, sizeof(BmpHeader)});
    const auto picture = DecodeBmpToBlt({file, header->file_size});
    if (picture) PlaceImage(ViewOf(*picture), position);
  }
  return provider->Done(provider);
}

size_t ShowTextScreenLogo(intptr_t x, intptr_t y) {
  const auto file = ReadFvFileRawSection(platform::PostTextLogoFileGuid);
  if (!file) return 0;
  const auto covered = ShowLogo(*file, {Placement::UpperLeft, x, y}, Fit::None);
  ClearBootLogoDisplayed();
  return covered.value_or({}).height;
}

EFI_STATUS PostDrawGraphicText(const char16_t* text, intptr_t x, intptr_t y, Placement placement,
                               Pixel foreground, Pixel background) {
  if (!gST->ConOut) return EFI_NOT_READY;
  if (!FindGraphicsOutput() || EFI_ERROR(engine::LocateHiiProtocols()) || !GetGopModeSize() ||
      !engine::post_context.QuietBoot) {
    return EFI_UNSUPPORTED;
  }
  if (!text) return EFI_INVALID_PARAMETER;
  if (*text == 0) return EFI_SUCCESS;
  const auto line = engine::RenderHiiString(text, foreground, background);
  if (!line) return line.status();
  PlaceImage({line->pixels, {line->width, std::min(line->height, kTextCell.height)}},
             {placement, x, y});
  return EFI_SUCCESS;
}

}  // namespace post
