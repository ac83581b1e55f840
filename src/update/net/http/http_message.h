// The HTTP/1.1 request that we send, and the header of its response.
#pragma once

#include <optional>
#include <string>

#include "uefi/bytes.h"

namespace net {

/// Far above any flash image. Nothing larger is downloaded or unpacked.
inline constexpr size_t kMaxFileSize = size_t{128} << 20;

/// Nothing when the path is too long, or when it or the host has a control character.
std::optional<std::string> BuildGetRequest(std::string_view host, std::string_view path);

struct ResponseHeader {
  static constexpr uint64_t kOk = 200;

  uint64_t status_code = 0;
  std::optional<size_t> content_length;
  /// Where the body starts.
  size_t size = 0;
};

/// Nothing unless the bytes hold a whole header whose Content-Length, if it has one, is a number up
/// to `kMaxFileSize`.
std::optional<ResponseHeader> ParseResponseHeader(uefi::ByteView bytes);

}  // namespace net
