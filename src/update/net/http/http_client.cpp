#include "update/net/http/http_client.h"

#include <algorithm>

#include "uefi/scope.h"
#include "update/net/http/http_message.h"
#include "update/net/http/usb_copy.h"

namespace net {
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
  return EFI_ERROR(status) ? kHttpFailure : EFI_SUCCESS;
}

uefi::Error ReceiveFailure(EFI_STATUS status) {
  uefi::Trace("HTTP Receive Fail: %r", status);
  return {status == EFI_CONNECTION_FIN ? status : kHttpFailure};
}

/// Receives a body of `size` bytes, of which `start` came with the header.
uefi::Result<uefi::PoolBuffer> ReceiveBody(TcpConnection& connection, uefi::ByteView start,
                                           size_t size) {
  if (size == 0) return uefi::PoolBuffer();
  auto body = uefi::PoolBuffer::AllocateToOverwrite(size);
  if (!body) return body;
  size_t received = std::min(start.size(), size);
  std::copy_n(start.begin(), received, body->begin());

  DownloadTotal = size;
  const uefi::ScopeExit reset_progress([] {
    DownloadTotal = 0;
    DownloadReceived = 0;
  });
  while (received < size) {
    DownloadReceived = received;
    const auto segment = connection.Receive(body->bytes().subspan(received));
    if (!segment) return ReceiveFailure(segment.status());
    received += segment->size();
  }
  return body;
}

/// Receives one response. Its header must come in one piece.
uefi::Result<uefi::PoolBuffer> HTTP_RecieveFile(TcpConnection& connection) {
  uefi::Bytes buffer(kSegmentSize);
  const auto segment = connection.Receive(buffer);
  if (!segment) return ReceiveFailure(segment.status());
  const auto header = ParseResponseHeader(*segment);
  if (!header) return uefi::Error{kHttpFailure};
  uefi::Trace("GetResponseCode 2 code = %d", header->status_code);
  if (header->status_code != ResponseHeader::kOk) return uefi::Error{kHttpFailure};

  // Such a body would end with the connection, and there would be no telling whether it is whole.
  if (!header->content_length) return uefi::Error{EFI_CONNECTION_FIN};
  uefi::Trace("MediaDataSize = %d", *header->content_length);
  return ReceiveBody(connection, segment->subspan(header->size), *header->content_length);
}

uefi::Result<uefi::PoolBuffer> Fetch(TcpConnection& connection, std::string_view host,
                                     std::string_view path) {
  if (EFI_ERROR(Traced("GET Fail", HTTP_GET(connection, host, path)))) {
    return uefi::Error{kHttpFailure};
  }
  auto body = HTTP_RecieveFile(connection);
  uefi::Trace("ReceiveFile fin, Status = %r", body.status());
  return body;
}

}  // namespace

EFI_STATUS HTTPConnect(HttpContext& context, EFI_HANDLE device, Routes routes,
                       EFI_IPv4_ADDRESS server) {
  if (!device) return EFI_ABORTED;
  uefi::Trace("HTTP Connect");
  RETURN_IF_ERROR(context.connection.Connect(device, routes, server, kHttpPort));
  uefi::Trace("HTTP Start");
  return EFI_SUCCESS;
}

EFI_STATUS GET_Idx(HttpContext& context, std::string_view host, std::string_view path) {
  const auto file = Fetch(context.connection, host, path);
  if (!file) return file.status();
  uefi::Trace("contentBufferSize = %d", file->size());
  context.index = AnalyzeIdx(file->bytes());
  return EFI_SUCCESS;
}

EFI_STATUS Download_File(DownloadInterface* self, const char* host, const char* path, bool unzip,
                         bool copy_to_usb, void** image, uint64_t* image_size) {
  uefi::Trace("Download_File");
  if (!self->Context || !host || !path) return EFI_INVALID_PARAMETER;
  HttpContext& context = *self->Context;
  context.downloaded = {};
  context.image = {};

  auto file = Fetch(context.connection, host, path);
  if (!file) return Traced("HTTP_RecieveFile Fail", file.status());
  context.downloaded = *std::move(file);
  uefi::Trace("HTTPptr->zipRomSize = %d", context.downloaded.size());
  if (!unzip) {
    if (copy_to_usb) CopyFileToUSB(kArchiveName, context.downloaded.bytes());
    return EFI_SUCCESS;
  }

  auto unzipped = UnzipRom(context.downloaded.bytes());
  const EFI_STATUS unzip_status = unzipped.status();
  if (unzipped) context.image = *std::move(unzipped);
  *image = context.image.content.data();
  *image_size = context.image.content.size();
  RETURN_IF_ERROR(Traced("File Unzip fail, Status = %r", unzip_status));
  uefi::Trace("*RomSize = %d", *image_size);
  if (copy_to_usb) CopyFileToUSB(context.image.name, context.image.content.bytes());
  return EFI_SUCCESS;
}

}  // namespace net
