// The input is the update server's index file. Whatever it offers must make a valid request.

#include <cstdlib>

#include "sandbox/machine.h"
#include "uefi/text.h"
#include "update/net/http/http_message.h"
#include "update/net/http/index_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sandbox::PowerOn();
  // The log of all inputs together would fill the memory.
  sandbox::ForgetReports();
  for (const net::IndexFileEntry& entry : net::AnalyzeIdx({data, size}).entries) {
    if (!net::BuildGetRequest("host", uefi::Narrow(entry.ROMPath + u"/" + entry.Name)))
      std::abort();
  }
  return 0;
}
