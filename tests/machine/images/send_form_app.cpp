// An application that has its own form shown six times, and logs how each call ends.

#include "board/log.h"
#include "strings/board.h"
#include "tests/machine/images/main.h"
#include "uefi/forms/form_set_builder.h"
#include "uefi/handle.h"
#include "uefi/hii.h"
#include "uefi/protocol/form_browser2.h"
#include "uefi/protocol/hii_database.h"
#include "uefi/variable.h"

namespace {

constexpr int kCalls = 6;
constexpr EFI_GUID kGuid = "6E0F3B52-81C4-4D7A-9B26-F4A8D15C7E03"_guid;
constexpr uefi::Variable kNumber{u"SendFormNumber", kGuid};

struct Stored {
  uint8_t number;
};

uefi::Bytes BuildForms() {
  uefi::forms::FormSetBuilder forms({.guid = kGuid, .title = board::str::ToolTab});
  const auto store = forms.EfiStore<Stored>(1, kGuid, "SendFormNumber");
  forms.Form(1, board::str::ToolTab,
             [&] { forms.Numeric(store[&Stored::number], board::str::PostDelay); });
  return forms.Build();
}

}  // namespace

EFI_STATUS test::Main(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
  kNumber.WriteAs(Stored{42});
  const uefi::Bytes list = uefi::MakePackageList(kGuid, {BuildForms(), board::str::Packages()});
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  EFI_HII_HANDLE forms = nullptr;
  RETURN_IF_ERROR(database->NewPackageList(database, uefi::AsPackageList(list), image, &forms));

  auto* browser = uefi::Locate<EFI_FORM_BROWSER2_PROTOCOL>();
  for (int call = 1; call <= kCalls; ++call) {
    const EFI_STATUS status = browser->SendForm(browser, &forms, 1, nullptr, 0, nullptr, nullptr);
    board::Log("call %d: %r, number %d", call, status, kNumber.ReadAs<uint8_t>().value_or(0));
  }
  return database->RemovePackageList(database, forms);
}
