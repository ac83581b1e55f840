// Plain HTTP GET on one connection, without redirects or chunked replies.
#pragma once

#include "update/net/http/index_file.h"
#include "update/net/http/tcp_connection.h"
#include "update/net/http/zip.h"
#include "update/net/interfaces.h"

namespace net {

/// A connection to the update server, and what has come through it.
struct HttpContext {
  TcpConnection connection;
  UpdateIndex index = {};
  /// The last file, as it was sent.
  uefi::PoolBuffer downloaded = {};
  /// What the last archive held.
  UnzippedFile image = {};
};

/// The size of the body that is being received, and how much of it is there. A timer may read them.
inline volatile uint64_t DownloadTotal = 0;
inline volatile uint64_t DownloadReceived = 0;

EFI_STATUS HTTPConnect(HttpContext& context, EFI_HANDLE device, Routes routes,
                       EFI_IPv4_ADDRESS server);

/// Fetches the index file into the context.
EFI_STATUS GET_Idx(HttpContext& context, std::string_view host, std::string_view path);

EFI_STATUS Download_File(DownloadInterface* self, const char* host, const char* path, bool unzip,
                         bool copy_to_usb, void** image, uint64_t* image_size);

}  // namespace net
