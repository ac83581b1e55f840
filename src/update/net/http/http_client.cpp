#include "update/net/http/http_client.h"

#include <algorithm>
#include <limits>

#include "platform/build_settings.h"
#include "uefi/scope.h"
#include "update/net/http/http_message.h"
#include "update/net/http/usb_copy.h"

namespace net {

struct HttpContext::Storage {
  TcpConnection connection;
  EFI_IP4_IPCONFIG_DATA routes{};
  std::vector<EFI_IP4_ROUTE_TABLE> route_entries;
  UpdateIndex index;
  std::vector<IndexEntry> index_table;
  uefi::PoolBuffer downloaded;
  UnzippedFile image;
};

namespace {

constexpr uint16_t kHttpPort = 80;
constexpr size_t kSegmentSize = 4096;
constexpr char16_t kArchiveName[] = u"Download.zip";

EFI_STATUS HTTP_GET(TcpConnection& connection, std::string_view host, std::string_view path) {
  const auto request = BuildGetRequest(host, path);
  if (!request) return kHttpFailure;
  uefi::Trace("TransferData = %a", *request);
  const EFI_STATUS status = connection.Send(uefi::ElementBytes(*request));
  uefi::Trace("HttpTransmit Status = %r", status);
  return status;
}

uefi::Error ReceiveFailure(EFI_STATUS status) {
  uefi::Trace("HTTP Receive Fail: %r", status);
  return {status == EFI_CONNECTION_FIN ? status : kHttpFailure};
}

/// The progress counters follow one body, and read 0 between bodies.
class ProgressCount {
 public:
  explicit ProgressCount(uint64_t total) {
    DownloadTotal = total;
    DownloadReceived = 0;
  }
  ~ProgressCount() {
    DownloadTotal = 0;
    DownloadReceived = 0;
  }
  void Add(size_t bytes) { DownloadReceived = DownloadReceived + bytes; }
};

/// Receives a body of `size` bytes, of which `start` came with the header.
uefi::Result<uefi::PoolBuffer> ReceiveBody(TcpConnection& connection, uefi::ByteView start,
                                           size_t size) {
  if (size == 0) return uefi::PoolBuffer();
  auto body = uefi::PoolBuffer::AllocateToOverwrite(size);
  if (!body) return body;
  size_t received = std::min(start.size(), size);
  std::copy_n(start.begin(), received, body->begin());

  ProgressCount progress(size);
  progress.Add(received);
  while (received < size) {
    const auto segment = connection.Receive(body->bytes().subspan(received));
    if (!segment) return ReceiveFailure(segment.status());
    received += segment->size();
    progress.Add(segment->size());
  }
  return body;
}

/// A body without a size ends with the connection, and there is no telling whether it is whole:
/// it is read to its end and not kept.
uefi::Error ReceiveUntilClosed(TcpConnection& connection, size_t start) {
  ProgressCount progress(std::numeric_limits<uint64_t>::max());
  progress.Add(start);
  uefi::Bytes buffer(kSegmentSize);
  for (size_t received = start; received <= kMaxFileSize;) {
    const auto segment = connection.Receive(buffer);
    if (!segment) return ReceiveFailure(segment.status());
    received += segment->size();
    progress.Add(segment->size());
  }
  return {kHttpFailure};
}

/// Receives one response. Its header must come in one piece. `answered` tells whether anything
/// came at all.
uefi::Result<uefi::PoolBuffer> HTTP_RecieveFile(TcpConnection& connection, bool& answered) {
  uefi::Bytes buffer(kSegmentSize);
  const auto segment = connection.Receive(buffer);
  answered = static_cast<bool>(segment);
  if (!segment) return ReceiveFailure(segment.status());
  const auto header = ParseResponseHeader(*segment);
  if (!header) return uefi::Error{kHttpFailure};
  uefi::Trace("GetResponseCode 2 code = %d", header->status_code);
  if (header->status_code != ResponseHeader::kOk) return uefi::Error{kHttpFailure};

  const uefi::ByteView start = segment->subspan(header->size);
  if (!header->content_length) return ReceiveUntilClosed(connection, start.size());
  uefi::Trace("MediaDataSize = %d", *header->content_length);
  return ReceiveBody(connection, start, *header->content_length);
}

/// How a fetch tells of the request it sent: the trace of its status, if any, and of its failure.
struct RequestTraces {
  std::string_view sent;
  std::string_view failed;
};

/// A server may have closed the connection since the last request, at once after its answer or
/// after a while of silence. Then the request goes on a new one.
uefi::Result<uefi::PoolBuffer> Fetch(TcpConnection& connection, std::string_view host,
                                     std::string_view path, RequestTraces traces) {
  const auto request_failed = [&] {
    uefi::Trace("GET Fail");
    uefi::Trace(traces.failed);
    return uefi::Error{kHttpFailure};
  };
  for (bool first_try = true;; first_try = false) {
    if (!connection.IsOpen()) {
      uefi::Trace("HTTP Reconnect");
      if (const EFI_STATUS status = connection.Reconnect(); EFI_ERROR(status)) {
        return uefi::Error{Traced("Connect to Server Fail", status)};
      }
    }
    bool answered = false;
    const EFI_STATUS sent = HTTP_GET(connection, host, path);
    if (!traces.sent.empty()) uefi::Trace(traces.sent, sent);
    if (sent == kHttpFailure) return request_failed();
    auto body = EFI_ERROR(sent) ? uefi::Result<uefi::PoolBuffer>(uefi::Error{sent})
                                : HTTP_RecieveFile(connection, answered);
    uefi::Trace("ReceiveFile fin, Status = %r", body.status());
    // Closed before our request arrived: nothing came back, not even an error page.
    if (!body && !answered && first_try && !connection.IsOpen()) continue;
    if (EFI_ERROR(sent)) return request_failed();
    return body;
  }
}

void CopyName(const std::u16string& name, char16_t (&field)[UnzippedFile::kMaxNameLength + 1]) {
  const size_t length = std::min(name.size(), UnzippedFile::kMaxNameLength);
  std::copy_n(name.begin(), length, field);
  field[length] = u'\0';
}

}  // namespace

HttpContext::HttpContext(EFI_HANDLE image, EFI_HANDLE interface_handle, EFI_IPv4_ADDRESS station,
                         EFI_IPv4_ADDRESS subnet_mask)
    : ImageHandle(image),
      Handle(interface_handle),
      storage(new Storage{.connection{image, station, subnet_mask}}) {
  Tcp4pack = &storage->connection;
  CopyName(kArchiveName, outFileName);
}

HttpContext::~HttpContext() { delete storage; }

EFI_STATUS HTTPConnect(HttpContext& context, EFI_HANDLE device, const EFI_IP4_IPCONFIG_DATA* routes,
                       EFI_IPv4_ADDRESS server) {
  if (!device) return EFI_ABORTED;
  uefi::Trace("HTTP Connect");
  uefi::Trace("Open Protocol");
  uefi::Trace("DeviceHandle=%x", reinterpret_cast<uintptr_t>(device));
  HttpContext::Storage& storage = *context.storage;
  context.Routes = nullptr;
  if (routes) {
    const Routes entries = RoutesOf(routes);
    storage.route_entries.assign(entries.begin(), entries.end());
    storage.routes = *routes;
    storage.routes.RouteTable = storage.route_entries.data();
    context.Routes = &storage.routes;
  }
  RETURN_IF_ERROR(storage.connection.Connect(device, RoutesOf(routes), server, kHttpPort));
  context.Tcp4ConfigData = &storage.connection.config();
  uefi::Trace("HTTP Start");
  return EFI_SUCCESS;
}

EFI_STATUS GET_Idx(HttpContext& context, std::string_view host, std::string_view path) {
  HttpContext::Storage& storage = *context.storage;
  const auto file =
      Fetch(storage.connection, host, path, {"GET_Idx Status = %r", "HTTP_GET cmd fail"});
  uefi::Trace("HTTP_RecieveFile end, Status = %r", file.status());
  if (!file) return file.status();
  uefi::Trace("contentBufferSize = %d", file->size());
  storage.index = AnalyzeIdx(file->bytes());
  storage.index_table = IndexEntryTable(storage.index, platform::kBuildSettings.VersionNumber());
  context.IdexDataptr = storage.index_table.data();
  context.IndexEntryCount = static_cast<uint8_t>(storage.index.entries.size());
  return EFI_SUCCESS;
}

EFI_STATUS Download_File(DownloadInterface* self, const char* host, const char* path, bool unzip,
                         bool copy_to_usb, void** image, uint64_t* image_size) {
  uefi::Trace("Download_File");
  if (!self->Context || !host || !path) return EFI_INVALID_PARAMETER;
  HttpContext& context = *self->Context;
  HttpContext::Storage& storage = *context.storage;
  context.DownloadedData = context.Image = nullptr;
  context.zipRomSize = context.RomSize = 0;
  storage.downloaded = {};
  storage.image = {};

  auto file = Fetch(storage.connection, host, path, {.failed = "HTTP_GET File cmd Fail"});
  if (!file) return Traced("HTTP_RecieveFile Fail", file.status());
  storage.downloaded = *std::move(file);
  context.DownloadedData = storage.downloaded.data();
  context.zipRomSize = storage.downloaded.size();
  uefi::Trace("HTTPptr->zipRomSize = %d", context.zipRomSize);
  if (!unzip) {
    if (copy_to_usb) CopyFileToUSB(kArchiveName, storage.downloaded.bytes());
    return EFI_SUCCESS;
  }

  auto unzipped = UnzipRom(storage.downloaded.bytes());
  const EFI_STATUS unzip_status = unzipped.status();
  if (unzipped) {
    storage.image = *std::move(unzipped);
    context.Image = storage.image.content.data();
    context.RomSize = storage.image.content.size();
    CopyName(storage.image.name, context.outFileName);
  }
  *image = context.Image;
  *image_size = context.RomSize;
  uefi::Trace("*Rom = %x", reinterpret_cast<uintptr_t>(*image));
  uefi::Trace("*RomSize = %d", *image_size);
  RETURN_IF_ERROR(Traced("File Unzip fail, Status = %r", unzip_status));
  if (copy_to_usb) CopyFileToUSB(storage.image.name, storage.image.content.bytes());
  return EFI_SUCCESS;
}

EFI_STATUS HttpDisconnect(HttpContext& context) { return context.storage->connection.Close(); }

}  // namespace net
