#include "uefi/signature_list.h"

#include <algorithm>
#include <iterator>

#include "uefi/byte_reader.h"
#include "uefi/pool.h"

namespace uefi {
namespace {

constexpr size_t kMaxDatabaseSize = 0x20000;

constexpr EFI_GUID kAcceptedTypes[] = {
    EFI_CERT_X509_SHA256_GUID,    EFI_CERT_X509_SHA384_GUID,  EFI_CERT_X509_SHA512_GUID,
    EFI_CERT_SHA256_GUID,         EFI_CERT_X509_GUID,         EFI_CERT_RSA2048_GUID,
    EFI_CERT_RSA2048_SHA256_GUID, EFI_CERT_RSA2048_SHA1_GUID, EFI_CERT_EXTERNAL_MANAGEMENT_GUID,
};

struct ListHeader {
  EFI_GUID type;
  uint32_t list_size;
  uint32_t header_size;
  uint32_t signature_size;

  bool IsValid() const {
    return std::count(std::begin(kAcceptedTypes), std::end(kAcceptedTypes), type) > 0 &&
           header_size == 0 && signature_size > sizeof(EFI_GUID) &&
           list_size >= sizeof(ListHeader) + signature_size;
  }
};
static_assert(sizeof(ListHeader) == 28);

}  // namespace

Result<std::vector<SignatureList>> ValidateSignatureList(ByteView database) {
  constexpr Error kViolation{EFI_SECURITY_VIOLATION};
  if (database.size() > kMaxDatabaseSize) return kViolation;

  std::vector<SignatureList> lists;
  for (size_t offset = 0;;) {
    const std::optional<ListHeader> header = ReadAt<ListHeader>(database, offset);
    const auto list = header ? Slice(database, offset, header->list_size) : std::nullopt;
    if (!list) break;
    if (!header->IsValid()) return kViolation;

    const ByteView signatures = list->subspan(sizeof(ListHeader));
    const EFI_STATUS status = AppendFallibly(
        lists,
        SignatureList{
            .type = header->type,
            .offset = offset,
            .count = (signatures.size() + header->signature_size - 1) / header->signature_size,
            .first_signature = signatures.first(header->signature_size).subspan(sizeof(EFI_GUID)),
        });
    if (EFI_ERROR(status)) return Error{status};
    offset += list->size();
  }
  if (lists.empty()) return kViolation;
  return lists;
}

Bytes MakeSignatureList(const EFI_GUID& type, const EFI_GUID& owner, ByteView signature) {
  const auto size = static_cast<uint32_t>(sizeof(owner) + signature.size());
  Bytes list;
  AppendValue(list, ListHeader{type, uint32_t{sizeof(ListHeader)} + size, 0, size});
  AppendValue(list, owner);
  Append(list, signature);
  return list;
}

}  // namespace uefi
