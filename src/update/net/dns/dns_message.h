// The DNS messages (RFC 1035) that ask for the address of one name.
#pragma once

#include <optional>
#include <string_view>

#include "uefi/bytes.h"
#include "uefi/protocol/network.h"

namespace net {

/// Nothing for a name with an empty or overlong label, or one too long for a query.
std::optional<uefi::Bytes> BuildDnsQuery(uint16_t transaction_id, std::string_view host_name);

/// The first address in a reply to `query`, which comes from `BuildDnsQuery`.
std::optional<EFI_IPv4_ADDRESS> ParseDnsResponse(uefi::ByteView query, uefi::ByteView reply);

}  // namespace net
