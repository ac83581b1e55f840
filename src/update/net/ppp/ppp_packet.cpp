#include "update/net/ppp/ppp_packet.h"

#include "uefi/byte_reader.h"

namespace net {

std::optional<PppPacket> PppPacket::Parse(uefi::ByteView bytes) {
  uefi::ByteReader reader(bytes);
  PppPacket packet{reader.U8(), reader.U8(), {}};
  const size_t length = reader.BigU16();
  if (length < kHeaderSize) return std::nullopt;
  packet.data = reader.Take(length - kHeaderSize);
  if (!reader.ok()) return std::nullopt;
  return packet;
}

uefi::Bytes PppPacket::Serialize() const {
  uefi::Bytes bytes{code, identifier};
  uefi::AppendBigEndian(bytes, kHeaderSize + data.size(), 2);
  uefi::Append(bytes, data);
  return bytes;
}

void PppOption::AppendTo(uefi::Bytes& options) const {
  options.push_back(type);
  options.push_back(static_cast<uint8_t>(kHeaderSize + value.size()));
  uefi::Append(options, value);
}

std::optional<std::vector<PppOption>> ParseOptions(uefi::ByteView data) {
  std::vector<PppOption> options;
  uefi::ByteReader reader(data);
  while (!reader.AtEnd()) {
    const uint8_t type = reader.U8();
    const size_t length = reader.U8();
    if (length < PppOption::kHeaderSize) return std::nullopt;
    options.push_back({type, reader.Take(length - PppOption::kHeaderSize)});
  }
  if (!reader.ok()) return std::nullopt;
  return options;
}

void AppendNumberOption(uefi::Bytes& options, uint8_t type, uint32_t number, size_t width) {
  uefi::Bytes value;
  uefi::AppendBigEndian(value, number, width);
  PppOption{type, value}.AppendTo(options);
}

}  // namespace net
