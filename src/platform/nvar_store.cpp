#include "platform/nvar_store.h"

#include "platform/nvar.h"
#include "uefi/byte_reader.h"
#include "uefi/text.h"

namespace platform {
namespace {

/// The flags and the size.
constexpr size_t kMinExtendedHeaderSize = 3;

/// The size that the record at `offset` states, if a record can have it.
std::optional<size_t> StatedSize(uefi::ByteView image, size_t offset) {
  const auto size = uefi::ReadAt<uint16_t>(image, offset + sizeof(nvar::kSignature));
  if (!size || *size == nvar::kErasedSize || *size <= nvar::kHeaderSize) return std::nullopt;
  if (*size > image.size() - offset) return std::nullopt;
  return *size;
}

bool ChecksumHolds(uint8_t attributes, size_t size, uefi::ByteView behind_header) {
  size_t sum = attributes + size + (size >> 8);
  for (uint8_t byte : behind_header) sum += byte;
  return static_cast<uint8_t>(sum) == 0;
}

}  // namespace

NvarStore::NvarStore(uefi::ByteView image) : image_(image) {
  if (!ValidRecordAt(0)) return;
  size_t offset = 0;
  while (const auto size = StatedSize(image, offset)) {
    const auto record = ValidRecordAt(offset);
    offset += *size;
    if (!record || !(record->attributes & nvar::kValid)) continue;
    if (auto named = ReadName(*record)) variables_.push_back(std::move(*named));
  }
}

std::optional<NvarStore::Record> NvarStore::ValidRecordAt(size_t offset) const {
  const auto size = StatedSize(image_, offset);
  if (!size) return std::nullopt;

  uefi::ByteReader reader(image_.subspan(offset, *size));
  if (reader.U32() != nvar::kSignature) return std::nullopt;
  reader.Skip(sizeof(uint16_t));
  const uint32_t next = reader.U24();
  const uint8_t attributes = reader.U8();
  if (attributes == nvar::kErased) return std::nullopt;
  if (next != nvar::kNoNextRecord && (next < *size || next > image_.size() - offset)) {
    return std::nullopt;
  }

  uefi::ByteView body = reader.Rest();
  if (attributes & nvar::kExtendedHeader) {
    if (body.size() < kMinExtendedHeaderSize) return std::nullopt;
    const size_t extended_size = uefi::LoadLittleEndian(body.last(sizeof(uint16_t)));
    if (extended_size < kMinExtendedHeaderSize || extended_size > body.size()) return std::nullopt;
    const bool has_checksum =
        (attributes & nvar::kValid) && (body.last(extended_size)[0] & nvar::kHasChecksum);
    if (has_checksum && !ChecksumHolds(attributes, *size, body)) return std::nullopt;
    body = body.first(body.size() - extended_size);
  }
  return Record{offset, *size, next, attributes, body};
}

std::optional<NvarStore::NamedRecord> NvarStore::ReadName(const Record& record) const {
  if (record.attributes & nvar::kDataOnly) return std::nullopt;
  uefi::ByteReader reader(record.body);
  std::optional<EFI_GUID> guid;
  if (record.attributes & nvar::kOwnGuid) {
    guid = reader.Read<EFI_GUID>();
  } else if (const size_t from_end = (reader.U8() + size_t{1}) * sizeof(EFI_GUID);
             from_end <= image_.size()) {
    guid = uefi::ReadAt<EFI_GUID>(image_.last(from_end));
  }
  std::u16string name =
      record.attributes & nvar::kAsciiName ? uefi::Widen(reader.AsciiText()) : reader.WideText();
  if (!guid || !reader.ok()) return std::nullopt;
  return NamedRecord{record, *guid, std::move(name), reader.Rest()};
}

uefi::ByteView NvarStore::NewestValue(const NamedRecord& first) const {
  uefi::ByteView value = first.value;
  for (Record record = first.record; record.next != nvar::kNoNextRecord;) {
    const auto newer = ValidRecordAt(record.offset + record.next);
    if (!newer) break;
    if (newer->attributes & nvar::kDataOnly) {
      value = newer->body;
    } else if (const auto named = ReadName(*newer)) {
      value = named->value;
    } else {
      break;
    }
    record = *newer;
  }
  return value;
}

std::optional<uefi::ByteView> NvarStore::NvarGetVariable(std::u16string_view name,
                                                         const EFI_GUID& guid) const {
  for (const NamedRecord& variable : variables_) {
    if (variable.guid == guid && variable.name == name) return NewestValue(variable);
  }
  return std::nullopt;
}

}  // namespace platform
