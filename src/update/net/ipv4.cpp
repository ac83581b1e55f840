#include "update/net/ipv4.h"

#include <algorithm>

#include "uefi/text.h"

namespace net {

std::optional<EFI_IPv4_ADDRESS> ParseIpv4(std::u16string_view text) {
  constexpr std::u16string_view kWhiteSpace = u" \t\n\r";
  text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
  text = text.substr(0, text.find_first_of(kWhiteSpace));

  EFI_IPv4_ADDRESS address{};
  for (uint8_t& octet : address.Addr) {
    const bool is_last = &octet == &address.Addr.back();
    const size_t end = is_last ? text.size() : text.find(u'.');
    if (end == text.npos) return std::nullopt;
    const auto number = uefi::ParseUnsigned(text.substr(0, end));
    if (!number || *number > UINT8_MAX) return std::nullopt;
    octet = static_cast<uint8_t>(*number);
    if (!is_last) text.remove_prefix(end + 1);
  }
  return address;
}

std::string ToText(const EFI_IPv4_ADDRESS& address) {
  const auto [a, b, c, d] = address.Addr;
  return uefi::Format("%d.%d.%d.%d", a, b, c, d);
}

}  // namespace net
