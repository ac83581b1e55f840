// Another maker's driver that reads the internet update's connection through the published
// records alone, once the update has fetched its index.

#include "board/log.h"
#include "tests/machine/images/main.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/text.h"
#include "update/net/http/http_client.h"

namespace test {
namespace {

constexpr uefi::Duration kLook = uefi::Milliseconds(200);

void LookAtTheRecords(EFI_EVENT event, void*) {
  const auto* http = uefi::Locate<net::HttpInterface>();
  const auto* download = uefi::Locate<net::DownloadInterface>();
  if (!http || !download || !http->Context || http->Context->IndexEntryCount == 0) return;
  gBS->CloseEvent(event);
  const net::HttpContext& context = *http->Context;
  const net::IndexEntry& best = context.IdexDataptr[0];
  board::Log("records: %d entries, newest %d, %a|%a, dated %d/%d/%d, same context %d, port %d",
             context.IndexEntryCount, best.Version, uefi::Narrow(best.ROMPath),
             uefi::Narrow(best.Name), best.Day, best.Month, best.Year,
             download->Context == http->Context, context.Tcp4ConfigData->AccessPoint.RemotePort);
}

}  // namespace

EFI_STATUS Main(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  auto timer = uefi::Event::Timer(LookAtTheRecords);
  if (!timer) return timer.status();
  RETURN_IF_ERROR(timer->StartPeriodic(kLook));
  // The event closes itself once it has seen the records.
  timer->release();
  return EFI_SUCCESS;
}

}  // namespace test
