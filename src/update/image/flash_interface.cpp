#include "update/image/flash_interface.h"

#include <vector>

#include "engine/engine_state.h"
#include "engine/hii_strings.h"
#include "platform/build_settings.h"
#include "platform/flash_update.h"
#include "strings/driver.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/protocol/console_control.h"
#include "uefi/protocol/simple_text_input.h"
#include "uefi/scope.h"
#include "uefi/text.h"
#include "update/image/capsule.h"
#include "update/image/volume_walk.h"

namespace update {
namespace {

using platform::FlashUpdateProtocol;

/// Leaves the full progress bar in sight for a moment.
constexpr uefi::Duration kPauseAfterFlashing = uefi::Milliseconds(500);

/// The flash call that is under way; its progress function takes no context.
struct Progress {
  const volatile uint32_t* counter = nullptr;
  uint32_t start = 0;
  void (*report)(uint32_t done, uint32_t total) = nullptr;
};

Progress progress;

void OnFlashProgress() {
  if (!progress.counter) return;
  const uint32_t left = *progress.counter;
  if (left <= progress.start) progress.report(progress.start - left, progress.start);
}

std::string TextOf(const char* text) { return text ? text : ""; }

FlashUpdateProtocol* LocateFlashInterface() {
  auto* flash = uefi::Locate<FlashUpdateProtocol>();
  return flash && flash->info ? flash : nullptr;
}

bool Call(const FlashUpdateProtocol& flash, FlashUpdateProtocol::Operation operation,
          uefi::ByteView file, void (*on_progress)()) {
  if (uint32_t* options = flash.info->options) *options = FlashUpdateProtocol::kOptions;
  return operation(file.data(), on_progress, FlashUpdateProtocol::kArgument) == 0;
}

/// The platform authenticates what it loads, so this is where an untrusted driver is stopped.
uefi::Result<EFI_HANDLE> LoadFlashDriver(uefi::ByteView driver) {
  EFI_HANDLE image = nullptr;
  const EFI_STATUS status =
      gBS->LoadImage(false, engine::ImageHandle, nullptr, driver.data(), driver.size(), &image);
  if (!EFI_ERROR(status)) return image;
  // With this one status the image has been loaded all the same.
  if (status == EFI_SECURITY_VIOLATION && image) gBS->UnloadImage(image);
  return uefi::Error{status == EFI_ACCESS_DENIED ? EFI_SECURITY_VIOLATION : status};
}

EFI_STATUS StartInPlaceOfInstalledDriver(EFI_HANDLE driver) {
  std::vector<FlashUpdateProtocol*> replaced;
  for (EFI_HANDLE handle : uefi::HandlesWith<FlashUpdateProtocol>()) {
    auto* flash = uefi::ProtocolOn<FlashUpdateProtocol>(handle);
    if (!EFI_ERROR(uefi::Uninstall(handle, flash))) replaced.push_back(flash);
  }
  const EFI_STATUS status = gBS->StartImage(driver, nullptr, nullptr);
  if (EFI_ERROR(status)) {
    for (FlashUpdateProtocol* flash : replaced) uefi::Publish(flash);
  }
  return status;
}

}  // namespace

EFI_STATUS CheckUpdateImage(uefi::ByteView file) {
  const uefi::Result<uefi::ByteView> image = FirmwareImageIn(file);
  if (!image) return image.status();
  const uefi::Result<FoundSection> section =
      FindFfsSection(*image, platform::UpdateFlashDriverFileGuid, EFI_SECTION_PE32);
  if (!section) return section.status();
  const uefi::Result<EFI_HANDLE> driver = LoadFlashDriver(section->data);
  if (!driver) return driver.status();
  return StartInPlaceOfInstalledDriver(*driver);
}

EFI_STATUS ValidateUpdateImage(uefi::ByteView file) {
  const FlashUpdateProtocol* flash = LocateFlashInterface();
  if (!flash) return EFI_NOT_FOUND;
  // The driver gets no length. It would believe the header and read beyond the file.
  if (IsCutOff(file)) return EFI_UNSUPPORTED;
  return Call(*flash, flash->Validate, file, [] {}) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

std::optional<BiosInfo> GetBiosInfo() {
  const FlashUpdateProtocol* flash = LocateFlashInterface();
  if (!flash) return std::nullopt;
  const platform::FlashUpdateInfo& info = *flash->info;
  return BiosInfo{TextOf(info.model), TextOf(info.version_major) + TextOf(info.version_minor),
                  TextOf(info.build_date)};
}

void LockConsoleInput(bool verify_devices) {
  if (auto* console = uefi::Locate<EFI_CONSOLE_CONTROL_PROTOCOL>())
    console->LockStdIn(console, platform::kBuildSettings.FlashLockPassword.data());
  if (gST->ConIn) gST->ConIn->Reset(gST->ConIn, verify_devices);
}

FlashResult FlashUpdateImage(uefi::ByteView file, FlashObserver observer) {
  const FlashUpdateProtocol* flash = LocateFlashInterface();
  if (!flash) return {EFI_NOT_FOUND, engine::OwnText(str::UpdatingFailed)};
  LockConsoleInput(/*verify_devices=*/false);
  observer.on_start();

  const uint32_t* counter = flash->info->work_counter;
  const uefi::ScopedValue watched(progress,
                                  {counter, counter ? *counter : 0, observer.on_progress});
  if (!Call(*flash, flash->Flash, file, OnFlashProgress))
    return {EFI_UNSUPPORTED, uefi::Widen(TextOf(flash->info->failure_reason))};
  uefi::Stall(kPauseAfterFlashing);
  return {};
}

}  // namespace update
