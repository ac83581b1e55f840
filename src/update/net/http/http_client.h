// Plain HTTP GET to the update server, without redirects or chunked replies.
#pragma once

#include <memory>

#include "update/net/http/index_file.h"
#include "update/net/http/tcp_connection.h"
#include "update/net/http/zip.h"
#include "update/net/interfaces.h"

namespace net {

/// A connection to the update server, and what has come through it. Other drivers that use the
/// HTTP and download interfaces read it, so its layout is fixed; the memory behind its pointers
/// belongs to it and lasts until the next request or its deletion.
struct HttpContext {
  HttpContext(EFI_HANDLE image, EFI_HANDLE interface_handle, EFI_IPv4_ADDRESS station,
              EFI_IPv4_ADDRESS subnet_mask);
  HttpContext(const HttpContext&) = delete;
  HttpContext& operator=(const HttpContext&) = delete;
  ~HttpContext();

  /// What `HTTPConnect` was given, or null.
  EFI_IP4_IPCONFIG_DATA* Routes = nullptr;
  /// The file that the last archive held.
  void* Image = nullptr;
  uint64_t RomSize = 0;
  /// The last download, as it was sent.
  void* DownloadedData = nullptr;
  uint64_t zipRomSize = 0;
  /// The name of the file in the last archive.
  char16_t outFileName[UnzippedFile::kMaxNameLength + 1] = {};
  TcpConnection* Tcp4pack = nullptr;
  EFI_HANDLE ImageHandle = nullptr;
  EFI_HANDLE Handle = nullptr;
  /// The entries of the last index; `IdexDataptr` has room for `UpdateIndex::kMaxEntries`.
  uint8_t IndexEntryCount = 0;
  IndexEntry* IdexDataptr = nullptr;
  const EFI_TCP4_CONFIG_DATA* Tcp4ConfigData = nullptr;

  /// Owns what the fields above point to.
  struct Storage;
  Storage* storage = nullptr;
};
static_assert(std::is_standard_layout_v<HttpContext>);
static_assert(offsetof(HttpContext, Image) == 8 && offsetof(HttpContext, RomSize) == 16 &&
              offsetof(HttpContext, DownloadedData) == 24 &&
              offsetof(HttpContext, zipRomSize) == 32 && offsetof(HttpContext, outFileName) == 40 &&
              offsetof(HttpContext, Tcp4pack) == 296 && offsetof(HttpContext, ImageHandle) == 304 &&
              offsetof(HttpContext, Handle) == 312 &&
              offsetof(HttpContext, IndexEntryCount) == 320 &&
              offsetof(HttpContext, IdexDataptr) == 328 &&
              offsetof(HttpContext, Tcp4ConfigData) == 336);

/// The size of the body that is being received, and how much of it is there. A timer may read them.
inline volatile uint64_t DownloadTotal = 0;
inline volatile uint64_t DownloadReceived = 0;

EFI_STATUS HTTPConnect(HttpContext& context, EFI_HANDLE device, const EFI_IP4_IPCONFIG_DATA* routes,
                       EFI_IPv4_ADDRESS server);

/// Fetches the index file into the context.
EFI_STATUS GET_Idx(HttpContext& context, std::string_view host, std::string_view path);

EFI_STATUS Download_File(DownloadInterface* self, const char* host, const char* path, bool unzip,
                         bool copy_to_usb, void** image, uint64_t* image_size);

EFI_STATUS HttpDisconnect(HttpContext& context);

}  // namespace net
