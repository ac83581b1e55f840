#include "update/net/dns/dns_message.h"

#include <algorithm>

#include "uefi/byte_reader.h"
#include "uefi/status_code.h"

namespace net {
namespace {

constexpr size_t kHeaderSize = 12;
constexpr size_t kTypeAndClassSize = 4;
constexpr size_t kMaxQuerySize = 128;
constexpr size_t kMaxLabelSize = 63;

constexpr uint16_t kResponse = 0x8000;
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kRecursionAvailable = 0x0080;
constexpr uint16_t kTypeA = 1;
constexpr uint16_t kClassIn = 1;

std::nullopt_t Rejected(const char* why) {
  uefi::TraceText(why);
  return std::nullopt;
}

std::optional<EFI_IPv4_ADDRESS> FirstAddress(uefi::ByteReader& answers, size_t count) {
  constexpr size_t kCompressedNameSize = 2;
  constexpr size_t kTimeToLiveSize = 4;
  for (; count > 0; --count) {
    answers.Skip(kCompressedNameSize);
    const uint16_t type = answers.BigU16();
    const uint16_t record_class = answers.BigU16();
    answers.Skip(kTimeToLiveSize);
    const uefi::ByteView data = answers.Take(answers.BigU16());
    if (!answers.ok()) break;
    if (type == kTypeA && record_class == kClassIn && data.size() == sizeof(EFI_IPv4_ADDRESS)) {
      return uefi::ReadAt<EFI_IPv4_ADDRESS>(data);
    }
  }
  return Rejected("no IP answer!");
}

}  // namespace

std::optional<uefi::Bytes> BuildDnsQuery(uint16_t transaction_id, std::string_view host_name) {
  constexpr uint16_t kOneQuestion = 1;
  uefi::Bytes query;
  for (uint16_t field : {transaction_id, kRecursionDesired, kOneQuestion}) {
    uefi::AppendBigEndian(query, field, 2);
  }
  query.resize(kHeaderSize);

  do {
    const std::string_view label = host_name.substr(0, host_name.find('.'));
    if (label.empty() || label.size() > kMaxLabelSize) return std::nullopt;
    query.push_back(static_cast<uint8_t>(label.size()));
    uefi::Append(query, uefi::ElementBytes(label));
    host_name.remove_prefix(std::min(label.size() + 1, host_name.size()));
  } while (!host_name.empty());
  query.push_back(0);
  uefi::AppendBigEndian(query, kTypeA, 2);
  uefi::AppendBigEndian(query, kClassIn, 2);

  if (query.size() > kMaxQuerySize) return std::nullopt;
  return query;
}

std::optional<EFI_IPv4_ADDRESS> ParseDnsResponse(uefi::ByteView query, uefi::ByteView reply) {
  const uefi::ByteView name =
      query.subspan(kHeaderSize, query.size() - kHeaderSize - kTypeAndClassSize);

  uefi::ByteReader reader(reply);
  if (reader.U16() != uefi::ReadAt<uint16_t>(query)) return Rejected("Transaction ID wrong!");
  const uint16_t flags = reader.BigU16();
  if (!(flags & (kResponse | kRecursionDesired)) || !(flags & kRecursionAvailable)) {
    return Rejected("Query error: not standard query!");
  }
  if (reader.BigU16() != 1) return Rejected("question count wrong!");
  const uint16_t answer_count = reader.BigU16();

  reader.Seek(kHeaderSize);
  if (!std::ranges::equal(reader.Take(name.size()), name)) return Rejected("question query wrong!");
  const uint16_t type = reader.BigU16();
  const uint16_t question_class = reader.BigU16();
  if (type != kTypeA && question_class != kClassIn) return Rejected("Not Type A,Class IN!");
  return FirstAddress(reader, answer_count);
}

}  // namespace net
