// A driver with a store of its own that, whenever setup reads it, saves it or calls it back, asks
// the form browser for its unsaved copy of the store without naming it, and logs the answer.

#include "board/log.h"
#include "strings/board.h"
#include "tests/machine/images/main.h"
#include "uefi/config_string.h"
#include "uefi/device_path.h"
#include "uefi/forms/form_set_builder.h"
#include "uefi/handle.h"
#include "uefi/hii.h"
#include "uefi/pool.h"
#include "uefi/protocol/form_browser2.h"
#include "uefi/protocol/hii_config_access.h"
#include "uefi/protocol/hii_config_routing.h"
#include "uefi/protocol/hii_database.h"
#include "uefi/text.h"

namespace {

constexpr EFI_GUID kGuid = "2C9E7A14-5B03-4F6D-8E21-A7D45C0B93F8"_guid;
constexpr char kStoreName[] = "CallbackStore";

struct Stored {
  uint32_t number;
};

Stored stored{0x2A};

/// What the browser answers for the store of the driver that it is calling.
void AskBrowser(const char* during) {
  auto* browser = uefi::Locate<EFI_FORM_BROWSER2_PROTOCOL>();
  if (!browser) return board::Log("browser during %s: no browser", during);
  size_t size = 0;
  char16_t none = 0;
  EFI_STATUS status = browser->BrowserCallback(browser, &size, &none, true, nullptr, nullptr);
  std::u16string text(size / sizeof(char16_t), u'\0');
  if (status == EFI_BUFFER_TOO_SMALL) {
    status = browser->BrowserCallback(browser, &size, text.data(), true, nullptr, nullptr);
  }
  board::Log("browser during %s: %r %s", during, status, uefi::Narrow(text.c_str()));
}

EFI_STATUS Extract(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request,
                   const char16_t** progress, char16_t** results) {
  if (!progress || !results) return EFI_INVALID_PARAMETER;
  *progress = request;
  if (!request) return EFI_NOT_FOUND;
  AskBrowser("ExtractConfig");
  auto* routing = uefi::Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  return routing->BlockToConfig(routing, request, uefi::BytesOf(stored).data(), sizeof(stored),
                                results, progress);
}

EFI_STATUS Route(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* configuration,
                 const char16_t** progress) {
  if (!configuration || !progress) return EFI_INVALID_PARAMETER;
  AskBrowser("RouteConfig");
  auto* routing = uefi::Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  size_t size = sizeof(stored);
  return routing->ConfigToBlock(routing, configuration, uefi::MutableBytesOf(stored).data(), &size,
                                progress);
}

EFI_STATUS Answer(EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION action, uint16_t, uint8_t,
                  EFI_IFR_TYPE_VALUE*, EFI_BROWSER_ACTION_REQUEST*) {
  if (action != EFI_BROWSER_ACTION_RETRIEVE) return EFI_UNSUPPORTED;
  AskBrowser("Callback");
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS test::Main(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  static EFI_HII_CONFIG_ACCESS_PROTOCOL access{Extract, Route, Answer};
  static uefi::DevicePath path;
  path.Append(uefi::NodeKind::HardwareVendor, uefi::BytesOf(kGuid));
  const EFI_DEVICE_PATH_PROTOCOL* node = path.get();
  EFI_HANDLE handle = nullptr;
  RETURN_IF_ERROR(gBS->InstallMultipleProtocolInterfaces(&handle, &node->kGuid, node, &access.kGuid,
                                                         &access, nullptr));

  uefi::forms::FormSetBuilder forms({.guid = kGuid, .title = board::str::ToolTab});
  const auto store = forms.BufferStore<Stored>(1, kGuid, kStoreName);
  forms.Form(1, board::str::ToolTab,
             [&] { forms.Numeric(store[&Stored::number], board::str::PostDelay).Interactive(); });
  const uefi::Bytes list = uefi::MakePackageList(kGuid, {forms.Build(), board::str::Packages()});
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  EFI_HII_HANDLE hii_handle = nullptr;
  RETURN_IF_ERROR(
      database->NewPackageList(database, uefi::AsPackageList(list), handle, &hii_handle));
  board::Log("browser callback driver ready");
  return EFI_SUCCESS;
}
