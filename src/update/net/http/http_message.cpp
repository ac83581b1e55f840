#include "update/net/http/http_message.h"

#include "uefi/format.h"
#include "update/net/http/plain_text.h"

namespace net {
namespace {

constexpr size_t kMaxPathLength = 127;
constexpr size_t kMaxRequestLength = 1023;

/// A blank would end the path in the request line.
std::string Escaped(std::string_view path) {
  std::string escaped;
  for (uint8_t byte : path) {
    escaped += uefi::Format(byte == ' ' || byte > '~' ? "%%%02X" : "%c", byte);
  }
  return escaped;
}

/// The code in "HTTP/1.1 200 OK", or 0.
uint64_t GetResponseCode(std::string_view status_line) {
  if (!TakeUntil(status_line, ' ').starts_with("HTTP/")) return 0;
  return ParseDecimal(Trimmed(TakeUntil(status_line, ' '))).value_or(0);
}

}  // namespace

std::optional<std::string> BuildGetRequest(std::string_view host, std::string_view path) {
  if (path.size() > kMaxPathLength || HasControlCharacter(path) || HasControlCharacter(host)) {
    return std::nullopt;
  }
  std::string request = uefi::Format(
      "GET %a HTTP/1.1\r\n"
      "Accept: */*\r\n"
      "Accept-Encoding: identity\r\n"
      "Host: %a\r\n"
      "Connection: Keep-Alive\r\n"
      "\r\n",
      Escaped(path), host);
  if (request.size() > kMaxRequestLength) return std::nullopt;
  return request;
}

std::optional<ResponseHeader> ParseResponseHeader(uefi::ByteView bytes) {
  constexpr std::string_view kEmptyLine = "\r\n\r\n";
  const size_t end = AsText(bytes).find(kEmptyLine);
  if (end == std::string_view::npos) return std::nullopt;

  std::string_view lines = AsText(bytes.first(end));
  ResponseHeader header;
  header.size = end + kEmptyLine.size();
  header.status_code = GetResponseCode(TakeUntil(lines, '\n'));
  while (!lines.empty()) {
    std::string_view field = TakeUntil(lines, '\n');
    if (!uefi::EqualsIgnoringCase(uefi::Widen(TakeUntil(field, ':')), u"Content-Length")) continue;
    const auto length = ParseDecimal(Trimmed(field));
    if (!length || *length > kMaxFileSize) return std::nullopt;
    header.content_length = *length;
  }
  return header;
}

}  // namespace net
