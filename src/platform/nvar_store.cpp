#include "platform/nvar_store.h"

#include <algorithm>
#include <utility>

#include "platform/nvar.h"
#include "uefi/byte_reader.h"

namespace platform {
namespace {

/// The flags and the size.
constexpr size_t kMinExtendedHeaderSize = 3;
constexpr size_t kSizeOffset = 4;
constexpr size_t kAttributesOffset = 9;

/// The fields of a record's header, when the image holds them.
struct Header {
  uint32_t signature;
  uint16_t size;
  uint32_t next;
  uint8_t attributes;
};

std::optional<Header> HeaderAt(size_t record, const NvarWalker& walker) {
  if (record >= walker.end || walker.end - record < nvar::kHeaderSize) return std::nullopt;
  uefi::ByteReader reader(walker.image.subspan(record, nvar::kHeaderSize));
  Header header{reader.U32(), reader.U16(), reader.U24(), reader.U8()};
  return header;
}

/// A size that a walk can step by.
bool IsBelievableSize(size_t record, uint16_t size, const NvarWalker& walker) {
  return size != nvar::kErasedSize && size > nvar::kHeaderSize && size <= walker.end - record;
}

bool ChecksumHolds(uefi::ByteView record) {
  size_t sum = record[kAttributesOffset] + record[kSizeOffset] + record[kSizeOffset + 1];
  for (uint8_t byte : record.subspan(nvar::kHeaderSize)) sum += byte;
  return static_cast<uint8_t>(sum) == 0;
}

/// The size of the extended header; 0 without one.
size_t ExtendedHeaderSize(uefi::ByteView record, uint8_t attributes) {
  if (!(attributes & nvar::kExtendedHeader)) return 0;
  return uefi::LoadLittleEndian(record.last(sizeof(uint16_t)));
}

/// What lies between the header and the extended header of a valid record.
uefi::ByteView BodyOf(size_t record, const NvarWalker& walker) {
  const Header header = *HeaderAt(record, walker);
  const uefi::ByteView bytes = walker.image.subspan(record, header.size);
  return bytes.subspan(nvar::kHeaderSize, bytes.size() - nvar::kHeaderSize -
                                              ExtendedHeaderSize(bytes, header.attributes));
}

bool HoldsVariable(size_t record, const NvarWalker& walker) {
  const uint8_t attributes = HeaderAt(record, walker)->attributes;
  return (attributes & nvar::kValid) && !(attributes & nvar::kDataOnly);
}

std::optional<EFI_GUID> GuidOf(size_t record, uefi::ByteReader& body, const NvarWalker& walker) {
  if (HeaderAt(record, walker)->attributes & nvar::kOwnGuid) return body.Read<EFI_GUID>();
  // Index n is the GUID that ends 16 × n bytes before the image's end.
  const size_t from_end = (body.U8() + size_t{1}) * sizeof(EFI_GUID);
  if (!body.ok() || from_end > walker.image.size()) return std::nullopt;
  return uefi::ReadAt<EFI_GUID>(walker.image.last(from_end));
}

/// Whether the record's stored name is `name`; its length in bytes with the NUL.
std::optional<size_t> MatchName(size_t record, uefi::ByteReader& body, std::u16string_view name,
                                const NvarWalker& walker) {
  const bool ascii = HeaderAt(record, walker)->attributes & nvar::kAsciiName;
  const size_t unit = ascii ? 1 : sizeof(char16_t);
  for (size_t index = 0;; ++index) {
    const uint16_t stored = ascii ? body.U8() : body.U16();
    if (!body.ok()) return std::nullopt;
    const char16_t wanted = index < name.size() ? name[index] : u'\0';
    if (stored != wanted) return std::nullopt;
    if (stored == 0) return (index + 1) * unit;
  }
}

}  // namespace

void NvarStoreInit(NvarWalker& walker, uefi::ByteView image) {
  walker = {.image = image, .end = image.size(), .first = 0};
  const std::optional<size_t> first = NvarFirstVariable(walker);
  if (first) {
    walker.first = *first;
  } else if (!NvarIsValidRecord(0, walker)) {
    walker.end = 0;
  }
}

bool NvarIsValidRecord(size_t record, const NvarWalker& walker) {
  const std::optional<Header> header = HeaderAt(record, walker);
  if (!header || header->signature != nvar::kSignature || header->attributes == nvar::kErased) {
    return false;
  }
  if (!IsBelievableSize(record, header->size, walker)) return false;
  const size_t left = walker.end - record;
  if (header->next != nvar::kNoNextRecord && (header->next < header->size || header->next > left)) {
    return false;
  }

  const uefi::ByteView bytes = walker.image.subspan(record, header->size);
  if (!(header->attributes & nvar::kExtendedHeader)) return true;
  // The extended header must fit behind the header, or the value's size would be negative.
  const size_t extended = ExtendedHeaderSize(bytes, header->attributes);
  if (extended < kMinExtendedHeaderSize || extended > bytes.size() - nvar::kHeaderSize) {
    return false;
  }
  const bool has_checksum =
      (header->attributes & nvar::kValid) && (bytes[bytes.size() - extended] & nvar::kHasChecksum);
  return !has_checksum || ChecksumHolds(bytes);
}

std::optional<size_t> NvarFirstVariable(const NvarWalker& walker) {
  if (!NvarIsValidRecord(walker.first, walker)) return std::nullopt;
  if (HoldsVariable(walker.first, walker)) return walker.first;
  return NvarNextVariable(walker.first, walker);
}

std::optional<size_t> NvarNextVariable(size_t record, const NvarWalker& walker) {
  while (record < walker.end) {
    if (NvarIsValidRecord(record, walker)) {
      record += HeaderAt(record, walker)->size;
      if (record >= walker.end) return std::nullopt;
    }
    while (!NvarIsValidRecord(record, walker)) {
      const std::optional<Header> header = HeaderAt(record, walker);
      if (!header || !IsBelievableSize(record, header->size, walker)) return std::nullopt;
      record += header->size;
      if (record >= walker.end) return std::nullopt;
    }
    if (HoldsVariable(record, walker)) return record;
  }
  return std::nullopt;
}

std::optional<size_t> NvarFindVariable(std::u16string_view name, const EFI_GUID& guid,
                                       size_t* name_length, const NvarWalker& walker) {
  for (std::optional<size_t> record = NvarFirstVariable(walker); record;
       record = NvarNextVariable(*record, walker)) {
    uefi::ByteReader body(BodyOf(*record, walker));
    const std::optional<EFI_GUID> stored_guid = GuidOf(*record, body, walker);
    const std::optional<size_t> length = MatchName(*record, body, name, walker);
    if (!stored_guid || !length || *stored_guid != guid) continue;
    if (name_length) *name_length = *length;
    return record;
  }
  return std::nullopt;
}

std::optional<uefi::ByteView> NvarValue(std::u16string_view name, const EFI_GUID& guid,
                                        const NvarWalker& walker) {
  size_t name_length = 0;
  const std::optional<size_t> found = NvarFindVariable(name, guid, &name_length, walker);
  if (!found) return std::nullopt;

  // The newest value is at the end of the chain of next offsets, up to a damaged record.
  size_t record = *found;
  for (uint32_t next; (next = HeaderAt(record, walker)->next) != nvar::kNoNextRecord;) {
    if (!NvarIsValidRecord(record + next, walker)) break;
    record += next;
  }
  const uint8_t attributes = HeaderAt(record, walker)->attributes;
  const size_t name_fields =
      (attributes & nvar::kOwnGuid ? sizeof(EFI_GUID) : sizeof(uint8_t)) + name_length;
  const uefi::ByteView body = BodyOf(record, walker);
  const size_t start = attributes & nvar::kDataOnly ? 0 : name_fields;
  if (start > body.size()) return std::nullopt;
  return body.subspan(start);
}

EFI_STATUS NvarGetVariable(const char16_t* name, const EFI_GUID* guid, uint32_t*, size_t* size,
                           void* buffer, const NvarWalker& walker) {
  if (!name || !guid || !size || (!buffer && *size > 0)) return EFI_INVALID_PARAMETER;
  const std::optional<uefi::ByteView> value = NvarValue(name, *guid, walker);
  if (!value) return EFI_NOT_FOUND;
  if (std::exchange(*size, value->size()) < value->size()) return EFI_BUFFER_TOO_SMALL;
  std::ranges::copy(*value, static_cast<uint8_t*>(buffer));
  return EFI_SUCCESS;
}

}  // namespace platform
