// The input is a name server's reply.

#include "sandbox/machine.h"
#include "update/net/dns/dns_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sandbox::PowerOn();
  // The log of all inputs together would fill the memory.
  sandbox::ForgetReports();
  const uefi::Bytes query = *net::BuildDnsQuery(0, "a");
  net::ParseDnsResponse(query, {data, size});

  // Once more as the answers behind a header and a question that pass.
  uefi::Bytes reply{0, 0, 0x81, 0x80, 0, 1, 0, 9};
  uefi::Append(reply, std::span(query).subspan(reply.size()));
  uefi::Append(reply, {data, size});
  net::ParseDnsResponse(query, reply);
  return 0;
}
