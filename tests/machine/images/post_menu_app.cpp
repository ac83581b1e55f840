// An application whose form's button asks the POST manager for a menu while setup shows the form,
// and logs the answer and what became of its items.

#include "board/log.h"
#include "platform/post_manager.h"
#include "strings/board.h"
#include "tests/machine/images/main.h"
#include "uefi/forms/form_set_builder.h"
#include "uefi/handle.h"
#include "uefi/hii.h"
#include "uefi/protocol/form_browser2.h"
#include "uefi/protocol/hii_config_access.h"
#include "uefi/protocol/hii_database.h"

namespace {

// The same GUID names the form set and the package list that carries it.
constexpr EFI_GUID kGuid = "0B7D51E4-3C92-4A6F-8E15-D27C64A9F381"_guid;

// NewPackageList fills this in before the form is sent. OnButton depends on it, since the string
// ids it passes to the menu have a meaning only within this package list.
EFI_HII_HANDLE hii_handle = nullptr;

uefi::Bytes BuildPackageList() {
  uefi::forms::FormSetBuilder forms({.guid = kGuid, .title = board::str::ToolTab});
  forms.Form(1, board::str::ToolTab, [&] { forms.Action(board::str::Security).Interactive(); });
  return uefi::MakePackageList(kGuid, {forms.Build(), board::str::Packages()});
}

EFI_STATUS OnButton(EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION action, uint16_t, uint8_t,
                    EFI_IFR_TYPE_VALUE*, EFI_BROWSER_ACTION_REQUEST*) {
  using platform::MenuItemKind;
  using platform::PostMenuItem;
  // The browser can call back for several actions on one question. Answering only the changing one
  // keeps the menu from opening again for the others.
  if (action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
  // The braces zero every item, so a field that is not set below, such as the kind of items 0, 1
  // and 3, reaches the call as zero.
  PostMenuItem items[4]{};
  items[0].string_id = PostMenuItem::kHiddenId;
  items[1].string_id = board::str::FastBoot;
  items[2].string_id = board::str::PostDelay;
  items[2].kind = MenuItemKind::Disabled;
  items[3].string_id = board::str::ToolTab;
  // 0xFFFF is no index into four items, so if it turns up in the log, the call left the selection
  // unwritten.
  uint16_t selection = 0xFFFF;
  auto* post = uefi::Locate<platform::PostManagerProtocol>();
  const EFI_STATUS status =
      post->PostShowMenu(hii_handle, board::str::Security, board::str::Empty, items, 4, &selection);
  // The kinds are read after the call, from the same array that was passed in, so the log shows
  // whether the call altered items 0 and 2.
  board::Log("menu: %r, %d, kinds %d %d", status, selection, static_cast<int>(items[0].kind),
             static_cast<int>(items[2].kind));
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS test::Main(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
  EFI_HII_CONFIG_ACCESS_PROTOCOL access{};
  access.Callback = OnButton;
  RETURN_IF_ERROR(uefi::Install(image, &access));
  const uefi::Bytes list = BuildPackageList();
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  RETURN_IF_ERROR(
      database->NewPackageList(database, uefi::AsPackageList(list), image, &hii_handle));

  auto* browser = uefi::Locate<EFI_FORM_BROWSER2_PROTOCOL>();
  // SendForm returns only when the browser has closed the form, so OnButton runs inside this call.
  const EFI_STATUS status =
      browser->SendForm(browser, &hii_handle, 1, nullptr, 0, nullptr, nullptr);
  board::Log("send form: %r", status);
  // The protocol structure lives on this function's stack and must be off the handle before the
  // function returns.
  uefi::Uninstall(image, &access);
  return database->RemovePackageList(database, hii_handle);
}
