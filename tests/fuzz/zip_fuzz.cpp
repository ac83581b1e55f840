// The input is a downloaded archive.

#include <cstdlib>

#include "sandbox/machine.h"
#include "update/net/http/zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sandbox::PowerOn();
  // The log of all inputs together would fill the memory.
  sandbox::ForgetReports();
  const auto file = net::UnzipRom({data, size});
  if (!file) return 0;
  const bool is_plain_name =
      !file->name.empty() && file->name.find_first_of(u"\\/:") == file->name.npos;
  if (!is_plain_name || file->content.empty()) std::abort();
  return 0;
}
