#include "driver/entry.h"

#include "engine/built_in_data.h"
#include "engine/driver/form_browser.h"
#include "engine/driver/hii_popup.h"
#include "engine/engine_state.h"
#include "engine/hii_protocols.h"
#include "engine/hooks.h"
#include "engine/setup_run.h"
#include "engine/variable_cache.h"
#include "gui/core/text/font_table.h"
#include "post/flow/driver_start.h"
#include "post/post_manager.h"
#include "post/screen/bgrt.h"
#include "post/screen/console.h"
#include "tui/screen.h"
#include "uefi/handle.h"
#include "uefi/hii.h"

namespace driver {
namespace {

using engine::Hii;

/// Carries the POST manager, the form browser and the boot-logo status.
EFI_HANDLE driver_handle = nullptr;

void RegisterOwnStrings(EFI_HANDLE image) {
  void* list = nullptr;
  if (EFI_ERROR(gBS->OpenProtocol(image, &EFI_HII_PACKAGE_LIST_PROTOCOL_GUID, &list, image, nullptr,
                                  EFI_OPEN_PROTOCOL_GET_PROTOCOL))) {
    return;
  }
  Hii.database->NewPackageList(Hii.database, static_cast<EFI_HII_PACKAGE_LIST_HEADER*>(list),
                               nullptr, &engine::OwnHiiHandle);
}

void InstallProtocols() {
  if (EFI_ERROR(uefi::Install(driver_handle, &post::PostManager))) return;
  engine::RemoveOtherFormBrowser();
  uefi::Install(driver_handle, &engine::FormBrowser2);
  uefi::Install(driver_handle, &engine::HiiPopup);
  uefi::Install(driver_handle, &post::BootLogoStatus);
}

void UninstallProtocols() {
  post::UninstallPostHandshake();
  if (!driver_handle) return;
  uefi::Uninstall(driver_handle, &post::BootLogoStatus);
  uefi::Uninstall(driver_handle, &engine::HiiPopup);
  uefi::Uninstall(driver_handle, &engine::FormBrowser2);
  uefi::Uninstall(std::exchange(driver_handle, nullptr), &post::PostManager);
}

EFI_STATUS SetupBrowserMain(EFI_HANDLE image) {
  engine::ImageHandle = image;
  RETURN_IF_ERROR(engine::LocateHiiProtocols());
  RegisterOwnStrings(image);
  tui::AllocateScreenBuffers();

  if (const EFI_STATUS status = engine::LoadSetupData(image); EFI_ERROR(status)) {
    return engine::EndSetupRun(status);
  }
  engine::MapSetupData();
  RETURN_IF_ERROR(engine::BuildVariableCache());

  engine::InvokeHook(engine::HOOK_DRIVER_START, post::InitPostTextState);
  InstallProtocols();
  const EFI_STATUS status = post::RegisterConsoleNotifications();
  if (EFI_ERROR(status)) UninstallProtocols();
  return status;
}

/// The firmware is about to discard the image.
void LibraryDestructor() {
  gui::ReleaseGuiFonts();
  if (engine::OwnHiiHandle) {
    Hii.database->RemovePackageList(Hii.database, std::exchange(engine::OwnHiiHandle, nullptr));
  }
}

}  // namespace

EFI_STATUS SetupBrowserEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
  engine::LocateLibraryProtocols();
  const EFI_STATUS status = SetupBrowserMain(image);
  if (EFI_ERROR(status)) LibraryDestructor();
  return status;
}

}  // namespace driver
