#include "utilities/capture/screen_capture.h"

#include <algorithm>

#include "engine/hii_strings.h"
#include "gui/core/screen.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/widgets/theme.h"
#include "post/picture/bmp_header.h"
#include "strings/driver.h"
#include "uefi/format.h"
#include "uefi/scope.h"
#include "utilities/files/volumes.h"

namespace utilities {
namespace {

constexpr int kListHeight = gui::theme::Grid(16);

bool capture_running = false;

/// A BMP file with the screen's own 32-bit pixels, the bottom row first.
uefi::Result<uefi::PoolBuffer> EncodeBmp(const gui::Bitmap& screen) {
  const auto header =
      post::BmpHeader::TrueColor(screen.Width(), screen.Height(), 8 * sizeof(gui::Pixel));
  uefi::Result<uefi::PoolBuffer> file = uefi::PoolBuffer::Allocate(header.file_size);
  if (!file) return file;
  uint8_t* out = std::ranges::copy(uefi::BytesOf(header), file->begin()).out;
  for (int y = screen.Height() - 1; y >= 0; --y) {
    const std::span row(screen.Row(y), screen.Width());
    out = std::ranges::copy(uefi::ElementBytes(row), out).out;
  }
  return file;
}

std::u16string CaptureFileName() {
  EFI_TIME now{};
  gRT->GetTime(&now, nullptr);
  return uefi::Format(u"%02d%02d%02d%02d%02d%02d.BMP", now.Year % 100, now.Month, now.Day, now.Hour,
                      now.Minute, now.Second);
}

std::optional<size_t> RunCapturePopup(const std::vector<Volume>& drives) {
  std::vector<std::u16string> labels;
  labels.reserve(drives.size());
  for (const Volume& drive : drives) labels.push_back(drive.usb_label);

  gui::Dialog popup(engine::OwnText(str::SelectUsbDrive), gui::Dialog::kWidth, kListHeight);
  std::optional<size_t> choice;
  popup.AddList({0, 0, gui::Dialog::kWidth, kListHeight}, std::move(labels)).data.on_activate =
      [&](const gui::WidgetValue& row) {
        choice = row.Number();
        popup.Closer()();
      };
  popup.AddButtons({{str::Cancel}});
  popup.Run();
  return choice;
}

void ShowFailure(uint16_t reason) { gui::ShowGraphicalMessageBoxIds(str::CaptureFailed, reason); }

/// What the screen shows now, kept while the user picks a drive.
gui::Ref<gui::Bitmap> TakeSnapshot(const gui::Bitmap& screen) {
  gui::Ref<gui::Bitmap> snapshot = gui::Bitmap::Create(screen.Width(), screen.Height());
  if (snapshot) std::ranges::copy(screen.Pixels(), snapshot->Pixels().begin());
  return snapshot;
}

void SaveScreenCapture(const VolumeList& volumes, const Volume& drive,
                       const gui::Bitmap& snapshot) {
  const std::u16string path = drive.name + CaptureFileName();
  uefi::Result<uefi::File> file = OpenVolumeFile(volumes, path, uefi::File::kCreate);
  if (!file)
    return ShowFailure(file.status() == EFI_VOLUME_FULL ? str::DriveFull : str::DriveNotWritable);
  if (EFI_ERROR(WriteBmpFile(*std::move(file), snapshot))) return ShowFailure(str::DriveFull);
  gui::ShowGraphicalMessageBoxIdText(str::CaptureDone,
                                     engine::OwnText(str::ImageSavedIn) + u' ' + path);
}

}  // namespace

EFI_STATUS WriteBmpFile(uefi::File file, const gui::Bitmap& pixels) {
  const uefi::Result<uefi::PoolBuffer> picture = EncodeBmp(pixels);
  if (!picture) return picture.status();
  return WriteWholeFile(std::move(file), picture->bytes());
}

void OnScreenCaptureKey() {
  const gui::Bitmap* screen = gui::CScreen::Instance().GetBackBuffer();
  if (capture_running || !screen) return;
  const uefi::ScopedValue busy(capture_running, true);

  const VolumeList volumes = RefreshVolumeList();
  const std::vector<Volume> drives = UsbVolumes(volumes);
  if (drives.empty()) return ShowFailure(str::CaptureNeedsDrive);
  const gui::Ref<gui::Bitmap> snapshot = TakeSnapshot(*screen);
  if (!snapshot) return ShowFailure(str::DriveFull);
  if (const std::optional<size_t> choice = RunCapturePopup(drives))
    SaveScreenCapture(volumes, drives[*choice], *snapshot);
}

}  // namespace utilities
