// The input is all that a web server sends before it closes the connection.

#include <cstdlib>

#include "sandbox/machine.h"
#include "sandbox/network_card.h"
#include "sandbox/run.h"
#include "update/net/http/http_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sandbox::PowerOn();
  // The waits of all inputs add up on the sandbox's clock, which must not take them for one hang.
  sandbox::RunFor(uefi::Duration{});
  // Nor must the log of all inputs fill the memory.
  sandbox::ForgetReports();
  static sandbox::NetworkCard& card = sandbox::NetworkCard::Add();
  card.on_request = [=](const std::string&) {
    return sandbox::NetworkCard::Response{{data, data + size}, /*then_close=*/true};
  };

  net::HttpContext context(card.handle(), nullptr, {}, {});
  if (EFI_ERROR(net::HTTPConnect(context, card.handle(), nullptr, {}))) std::abort();
  net::DownloadInterface download{&context, nullptr, nullptr};
  net::Download_File(&download, "host", "/", false, false, nullptr, nullptr);
  if (context.zipRomSize > size || net::DownloadTotal != 0) std::abort();
  return 0;
}
