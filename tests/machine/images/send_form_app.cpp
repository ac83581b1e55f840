// An application that has its own form shown six times, and logs how each call ends. The form's
// button has it published anew with a further row.

#include "board/log.h"
#include "strings/board.h"
#include "tests/machine/images/main.h"
#include "uefi/forms/form_set_builder.h"
#include "uefi/handle.h"
#include "uefi/hii.h"
#include "uefi/protocol/form_browser2.h"
#include "uefi/protocol/hii_config_access.h"
#include "uefi/protocol/hii_database.h"
#include "uefi/variable.h"

namespace {

// One press of the button affects all the calls that come after it, which takes more than one call
// to see.
constexpr int kCalls = 6;
constexpr EFI_GUID kGuid = "6E0F3B52-81C4-4D7A-9B26-F4A8D15C7E03"_guid;
// Name and GUID match those of the store in BuildPackageList, so the number edited in the form is
// the one that Main writes first and logs after each call.
constexpr uefi::Variable kNumber{u"SendFormNumber", kGuid};

// The layout of the variable, shared by the form's store and the first write. As it is a single
// byte, Main can read it back as a plain uint8_t.
struct Stored {
  uint8_t number;
};

EFI_HII_HANDLE hii_handle = nullptr;

// Both versions have the same GUID, store and form id, and the further row comes last, so the
// number and the button stay where they were.
uefi::Bytes BuildPackageList(bool with_further_row) {
  uefi::forms::FormSetBuilder forms({.guid = kGuid, .title = board::str::ToolTab});
  const auto store = forms.EfiStore<Stored>(1, kGuid, "SendFormNumber");
  forms.Form(1, board::str::ToolTab, [&] {
    forms.Numeric(store[&Stored::number], board::str::PostDelay);
    forms.Action(board::str::Security).Interactive();
    if (with_further_row) forms.Text(board::str::FastBoot);
  });
  return uefi::MakePackageList(kGuid, {forms.Build(), board::str::Packages()});
}

EFI_STATUS OnButton(EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION action, uint16_t, uint8_t,
                    EFI_IFR_TYPE_VALUE*, EFI_BROWSER_ACTION_REQUEST*) {
  if (action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  const uefi::Bytes list = BuildPackageList(/*with_further_row=*/true);
  // The update keeps the handle, so Main's later SendForm calls show the longer form without
  // knowing of the change. This runs while the browser is still showing the old one. A second
  // press publishes the same content again.
  return database->UpdatePackageList(database, hii_handle, uefi::AsPackageList(list));
}

}  // namespace

EFI_STATUS test::Main(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
  // Written before the form is first shown, so that its number field starts from 42.
  kNumber.WriteAs(Stored{42});
  EFI_HII_CONFIG_ACCESS_PROTOCOL access{};
  access.Callback = OnButton;
  RETURN_IF_ERROR(uefi::Install(image, &access));
  const uefi::Bytes list = BuildPackageList(/*with_further_row=*/false);
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  RETURN_IF_ERROR(
      database->NewPackageList(database, uefi::AsPackageList(list), image, &hii_handle));

  auto* browser = uefi::Locate<EFI_FORM_BROWSER2_PROTOCOL>();
  for (int call = 1; call <= kCalls; ++call) {
    const EFI_STATUS status =
        browser->SendForm(browser, &hii_handle, 1, nullptr, 0, nullptr, nullptr);
    // A 0 in the log can also mean that the variable could not be read.
    board::Log("call %d: %r, number %d", call, status, kNumber.ReadAs<uint8_t>().value_or(0));
  }
  // The access structure is a local, so it has to leave the handle before the function ends.
  uefi::Uninstall(image, &access);
  return database->RemovePackageList(database, hii_handle);
}
