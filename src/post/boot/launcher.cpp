#include "post/boot/launcher.h"

#include "engine/hooks.h"
#include "engine/post_context.h"
#include "engine/support_routines.h"
#include "platform/boot_manager.h"
#include "post/boot/bbs_table.h"
#include "post/boot/boot_entries.h"
#include "post/boot/image_loader.h"
#include "post/boot/legacy_priorities.h"
#include "post/boot/shell_watch.h"
#include "post/flow/hot_keys.h"
#include "post/screen/bgrt.h"
#include "post/screen/graphics.h"
#include "post/screen/secure_boot_notice.h"
#include "post/security/hdd_security.h"
#include "tui/screen.h"
#include "uefi/event.h"
#include "uefi/global_variables.h"
#include "uefi/handle.h"
#include "uefi/protocol/console_control.h"
#include "uefi/protocol/firmware_volume2.h"
#include "uefi/protocol/loaded_image.h"
#include "uefi/protocol/simple_file_system.h"
#include "uefi/protocol/simple_text_output.h"
#include "uefi/status_code.h"

namespace post {
namespace {

using engine::post_context;

void Report(uefi::StatusCode code, ReportFailure report) {
  if (report == ReportFailure::Yes) uefi::ReportStatusCodeValue(code);
}

/// An operating system expects the mode in which it finds the logo.
void RestoreLogoResolution() {
  if (LogoResolution.width == 0 || LogoResolution.height == 0) return;
  const std::optional<PixelSize> current = GetGopModeSize();
  if (current && *current != LogoResolution) SetClosestGraphicsMode(LogoResolution);
}

void PrepareEfiBoot() {
  engine::InvokeHook(engine::HOOK_BEFORE_EFI_BOOT, ClosePostTimer);
  RestoreLogoResolution();
  engine::SignalEventGuid(platform::BeforeImageStartSignal);
  WatchShellStart();
}

void PrepareLegacyBoot() {
  engine::InvokeHook(engine::HOOK_BEFORE_LEGACY_BOOT);
  RemoveBgrt();
}

/// A failed loader leaves the console in a state of its own.
void ReclaimTextScreen() {
  tui::InvalidateShadow();
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut) {
    console->EnableCursor(console, false);
    console->SetAttribute(console, tui::kWhiteOnBlack);
    console->ClearScreen(console);
  }
  tui::MarkAllRowsDirty();
}

EFI_STATUS StartBootImage(EFI_HANDLE image, uefi::Bytes load_options) {
  if (gST->ConOut) gST->ConOut->EnableCursor(gST->ConOut, false);
  if (auto* loaded = uefi::ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(image)) {
    loaded->LoadOptions = load_options.empty() ? nullptr : load_options.data();
    loaded->LoadOptionsSize = static_cast<uint32_t>(load_options.size());
  }
  PrepareEfiBoot();

  const EFI_STATUS status = gBS->StartImage(image, nullptr, nullptr);

  StopWatchingShell();
  engine::InvokeHook(engine::HOOK_AFTER_EFI_BOOT);
  engine::SignalEventGuid(platform::AfterImageReturnSignal);
  tui::ClearGraphicsScreen();
  return status;
}

EFI_STATUS BootEfiImage(const uefi::DevicePath& path, uefi::ByteView load_options,
                        ReportFailure report) {
  const uefi::ApplicationTpl application_level;
  const uefi::Result<EFI_HANDLE> image = LoadBootOptionImage(path);
  if (!image) {
    Report(uefi::status_code::kBootOptionNotLoaded, report);
    return image.status();
  }

  const EFI_STATUS status = StartBootImage(*image, uefi::ToBytes(load_options));
  if (EFI_ERROR(status)) {
    Report(uefi::status_code::kBootOptionFailed, report);
    ReclaimTextScreen();
  } else {
    ClearBootLogoDisplayed();
  }
  return status;
}

void LeaveGraphicsMode() {
  auto* control = uefi::Locate<EFI_CONSOLE_CONTROL_PROTOCOL>();
  auto mode = EfiConsoleControlScreenText;
  if (control) control->GetMode(control, &mode, nullptr, nullptr);
  if (mode != EfiConsoleControlScreenGraphics) return;
  control->SetMode(control, EfiConsoleControlScreenText);
  ClearBootLogoDisplayed();
}

EFI_STATUS CallLegacyBoot(const uefi::DevicePath& path) {
  EFI_LEGACY_BIOS_PROTOCOL* csm = GetLegacyBios();
  return csm ? csm->LegacyBoot(csm, path.get(), 0, nullptr) : EFI_NOT_FOUND;
}

EFI_STATUS BootLegacyDevice(const uefi::DevicePath& path) {
  LeaveGraphicsMode();
  PrepareLegacyBoot();
  const EFI_STATUS status = CallLegacyBoot(path);
  ShowSecureBootViolationBox(status);
  engine::InvokeHook(engine::HOOK_AFTER_LEGACY_BOOT);
  return status;
}

/// In a fast boot another driver starts the option.
EFI_STATUS HandOverFastBoot(bool legacy) {
  if (legacy) {
    PrepareLegacyBoot();
  } else {
    PrepareEfiBoot();
  }
  const auto* starter = uefi::Locate<platform::BootFlowStartProtocol>();
  const EFI_STATUS status = starter ? starter->Start() : EFI_UNSUPPORTED;
  engine::SignalEventGuid(platform::AfterImageReturnSignal);
  return status;
}

/// Takes a copy of the option: what it starts may enter setup and delete the record.
EFI_STATUS LaunchOption(BootOptionRecord option) {
  return LaunchDevicePath(option.devicePath, option.optionalData, ReportFailure::Yes);
}

/// Launches `path_on(volume)` for each handle with `protocol` until one succeeds. The handles are
/// listed anew each time, because a program that ran may have changed them.
template <typename PathOn>
EFI_STATUS LaunchFromEachVolume(const EFI_GUID& protocol, PathOn path_on) {
  EFI_STATUS status = EFI_UNSUPPORTED;
  for (size_t cursor = 0; EFI_ERROR(status); ++cursor) {
    const std::vector<EFI_HANDLE> volumes = uefi::HandlesWith(protocol);
    if (cursor >= volumes.size()) break;
    status = LaunchDevicePath(path_on(volumes[cursor]), {}, ReportFailure::No);
  }
  return status;
}

}  // namespace

EFI_STATUS LaunchDevicePath(const uefi::DevicePath& path, uefi::ByteView load_options,
                            ReportFailure report) {
  const platform::PostState previous_state =
      std::exchange(post_context.PostState, platform::PostState::Booting);
  RETURN_IF_ERROR(uefi::SignalEventGroup(EFI_EVENT_GROUP_READY_TO_BOOT));
  uefi::ReportStatusCodeValue(uefi::status_code::kReadyToBoot);
  UnlockHddSecurityOnce();

  const bool legacy = LegacyTypeOf(path).has_value();
  if (post_context.IsFastBoot()) return HandOverFastBoot(legacy);

  tui::ScreenRows = tui::kMaxRows;
  tui::ScreenColumns = tui::kMaxColumns;
  const EFI_STATUS status =
      legacy ? BootLegacyDevice(path) : BootEfiImage(path, load_options, report);
  post_context.PostState = previous_state;
  if (legacy) engine::SignalEventGuid(platform::AfterImageReturnSignal);
  return status;
}

EFI_STATUS LaunchBootOptionByNumber(uint16_t number, std::span<const uint16_t> remaining) {
  const BootOptionRecord* option = FindBootOption(number);
  if (!option) return EFI_NOT_FOUND;

  uefi::kBootCurrent.WriteAs(number);
  if (!post_context.IsFastBoot()) SetBbsPrioritiesForOrder(*option, remaining);
  const EFI_STATUS status = LaunchOption(*option);
  uefi::kBootCurrent.Delete();
  return status;
}

EFI_STATUS LaunchBootOption(size_t entry) {
  engine::InvokeHook(engine::HOOK_LAUNCH_BOOT_OPTION);
  if (BootOptions.empty()) return EFI_NOT_FOUND;
  const std::optional<BootEntry> found = FindBootEntry(entry);
  if (!found) return EFI_OUT_OF_RESOURCES;
  const BootOptionRecord& option = *found->option;
  if (option.IsLegacy() && EFI_ERROR(SetBbsPrioritiesForDevice(option, found->device))) {
    return EFI_UNSUPPORTED;
  }

  uefi::kBootCurrent.WriteAs(option.number);
  EFI_HANDLE marker = nullptr;
  uefi::InstallMarker(marker, platform::BootLaunchMarkerProtocol);
  const EFI_STATUS status = LaunchOption(option);
  uefi::UninstallMarker(marker, platform::BootLaunchMarkerProtocol);
  uefi::kBootCurrent.Delete();
  return status;
}

EFI_STATUS LaunchFvFile(const EFI_GUID& file) {
  return LaunchFromEachVolume(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid, [&](EFI_HANDLE volume) {
    return uefi::DevicePath::Of(volume).Append(uefi::NodeKind::FirmwareFile, uefi::BytesOf(file));
  });
}

EFI_STATUS LaunchFileOnAnyVolume(std::u16string_view path) {
  return LaunchFromEachVolume(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid,
                              [&](EFI_HANDLE volume) { return PathOfFile(volume, path); });
}

void LegacyBootFallback() {
  // The CSM brings its table up to date for the retries.
  if (!BbsTable::Get()) return;
  const auto current = uefi::kBootCurrent.ReadAs<uint16_t>();
  const BootOptionRecord* option = current ? FindBootOption(*current) : nullptr;
  if (!option) return;
  for (size_t device = 1; device < option->legacyCount(); ++device)
    CallLegacyBoot(option->devicePath);
}

}  // namespace post
