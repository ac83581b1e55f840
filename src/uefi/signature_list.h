#pragma once

// The format of the secure-boot key databases: a sequence of `EFI_SIGNATURE_LIST`.

#include <cstddef>
#include <vector>

#include "uefi/base.h"
#include "uefi/bytes.h"
#include "uefi/result.h"

inline constexpr EFI_GUID EFI_CERT_X509_GUID = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;
inline constexpr EFI_GUID EFI_CERT_X509_SHA256_GUID = "3BD2A492-96C0-4079-B420-FCF98EF103ED"_guid;
inline constexpr EFI_GUID EFI_CERT_X509_SHA384_GUID = "7076876E-80C2-4EE6-AAD2-28B349A6865B"_guid;
inline constexpr EFI_GUID EFI_CERT_X509_SHA512_GUID = "446DBF63-2502-4CDA-BCFA-2465D2B0FE9D"_guid;
inline constexpr EFI_GUID EFI_CERT_SHA256_GUID = "C1C41626-504C-4092-ACA9-41F936934328"_guid;
inline constexpr EFI_GUID EFI_CERT_RSA2048_GUID = "3C5766E8-269C-4E34-AA14-ED776E85B3B6"_guid;
inline constexpr EFI_GUID EFI_CERT_RSA2048_SHA256_GUID =
    "E2B36190-879B-4A3D-AD8D-F2E7BBA32784"_guid;
inline constexpr EFI_GUID EFI_CERT_RSA2048_SHA1_GUID = "67F8444F-8743-48F1-A328-1EAAB8736080"_guid;
inline constexpr EFI_GUID EFI_CERT_EXTERNAL_MANAGEMENT_GUID =
    "452E8CED-DFFF-4B8C-AE01-5118862E682C"_guid;

namespace uefi {

/// A view of one list.
struct SignatureList {
  EFI_GUID type;
  size_t offset;  ///< In the database.
  size_t count;
  /// Without its owner's GUID.
  ByteView first_signature;
};

/// The lists of a database, or `EFI_SECURITY_VIOLATION` when it has none or a malformed one, or
/// `EFI_OUT_OF_RESOURCES`. Bytes at the end that are too few for the list that they begin are
/// ignored.
Result<std::vector<SignatureList>> ValidateSignatureList(ByteView database);

/// A list of one signature.
Bytes MakeSignatureList(const EFI_GUID& type, const EFI_GUID& owner, ByteView signature);

}  // namespace uefi
