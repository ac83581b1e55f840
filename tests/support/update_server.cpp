/*
 * Plays the network's far end from memory. The constructor hooks a DNS and a web server onto the
 * card, `Offer` fills the map of files that the web server looks paths up in, and each request is
 * recorded whole before it is answered.
 */
#include "tests/support/update_server.h"

#include <zlib.h>

#include "uefi/format.h"

namespace test {

uefi::Bytes Zip(std::string_view name, uefi::ByteView content) {
  uLongf size = compressBound(content.size());
  uefi::Bytes stream(size);
  compress(stream.data(), &size, content.data(), content.size());
  constexpr size_t kZlibHeader = 2;
  constexpr size_t kZlibChecksum = 4;
  // `compress` wraps the deflated data in a header and a checksum of its own, which a ZIP entry
  // must not have.
  const auto deflated = std::span(stream).subspan(kZlibHeader, size - kZlibHeader - kZlibChecksum);

  uefi::Bytes archive{'P', 'K', 3, 4, 20, 0, 0, 0, Z_DEFLATED, 0, 0, 0, 0, 0};
  uefi::AppendValue<uint32_t>(archive, crc32_z(0, content.data(), content.size()));
  uefi::AppendValue<uint32_t>(archive, deflated.size());
  uefi::AppendValue<uint32_t>(archive, content.size());
  uefi::AppendValue<uint16_t>(archive, name.size());
  uefi::AppendValue<uint16_t>(archive, 0);
  uefi::Append(archive, uefi::ElementBytes(name));
  uefi::Append(archive, deflated);
  return archive;
}

uefi::Bytes DnsReplyTo(uefi::ByteView query) {
  // Repeats the query's identifier, then announces one question and two answers. The query must
  // hold at least these 12 bytes.
  uefi::Bytes reply{query[0], query[1], 0x81, 0x80, 0, 1, 0, 2, 0, 0, 0, 0};
  uefi::Append(reply, query.subspan(reply.size()));
  // 0xC0, 12 points back to the name at offset 12, the question's, so the alias is that name with
  // the label "a" in front.
  reply.insert(reply.end(), {0xC0, 12, 0, 5, 0, 1, 0, 0, 0, 60, 0, 4, 1, 'a', 0xC0, 12});
  reply.insert(reply.end(), {0xC0, 12, 0, 1, 0, 1, 0, 0, 0, 60, 0, 4, 192, 0, 2, 1});
  return reply;
}

UpdateServer::UpdateServer() {
  card.lease = {{{192, 0, 2, 100}}, {{255, 255, 255, 0}}, {{192, 0, 2, 1}}};
  card.on_datagram = [](EFI_IPv4_ADDRESS, uefi::ByteView query) { return DnsReplyTo(query); };
  card.on_request = [this](const std::string& request) {
    requests.push_back(request);
    // In "GET /pub/x HTTP/1.1" the path starts at 4 and ends before the space at 10.
    const size_t path = request.find(' ') + 1;
    const auto file = files.find(request.substr(path, request.find(' ', path) - path));
    const bool found = file != files.end();
    const size_t size = found ? file->second->size() : 0;
    const std::string header = uefi::Format("HTTP/1.1 %a\r\nContent-Length: %d\r\n\r\n",
                                            found ? "200 OK" : "404 Not Found", size);
    // The response shares ownership of the content, so a later `Offer` cannot pull it away.
    return sandbox::NetworkCard::Response{
        {header.begin(), header.end()}, false, found ? file->second : nullptr};
  };
}

// The index names the archive with backslashes, but it is served under forward slashes. A further
// call replaces the index and leaves archives of other versions in place.
void UpdateServer::Offer(int version, const uefi::Bytes& archive) {
  const std::string index =
      uefi::Format("<version> %d\r\n<release-date> 5/11/2019\r\n<path> \\pub\\BIOS-%d.zip\r\n",
                   version, version);
  files[kIndexPath] = std::make_shared<const uefi::Bytes>(index.begin(), index.end());
  files[uefi::Format("/pub/BIOS-%d.zip", version)] = std::make_shared<const uefi::Bytes>(archive);
}

}  // namespace test
